/*
 * Builds answers with a JSON body; ok and failure both go through json, which writes it.
 */
#include "server/http/ActionAnswer.h"

#include "server/world/JsonTools.h"

namespace gameserver {

ActionAnswer ActionAnswer::json(const rapidjson::Value& document, int status) {
    return ActionAnswer{status, JsonTools::write(document)};
}

ActionAnswer ActionAnswer::ok() {
    return json(JsonTools::answer(kResultOk, ""));
}

// The code goes into the body, while `status` stays outside it.
ActionAnswer ActionAnswer::failure(ResultCode code, std::string_view message, int status) {
    return json(JsonTools::answer(code, message), status);
}

}  // namespace gameserver
