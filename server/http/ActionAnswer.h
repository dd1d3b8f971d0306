#pragma once

#include "server/http/ResultCode.h"

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace gameserver {

// What the server sends back for one request: an HTTP status and a body, JSON unless an override
// says otherwise.
struct ActionAnswer {
    int status = 200;
    std::string body;

    static ActionAnswer json(const rapidjson::Value& document, int status = 200);
    // {"result_code":0,"result_msg":""}
    static ActionAnswer ok();
    // {"result_code":code,"result_msg":message}
    static ActionAnswer failure(ResultCode code, std::string_view message, int status = 200);
};

}  // namespace gameserver
