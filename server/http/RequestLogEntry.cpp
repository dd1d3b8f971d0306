/*
 * Searches the logged form fields in the order sent, so a repeated name yields its first value but
 * appears each time among the names.
 */
#include "server/http/RequestLogEntry.h"

namespace gameserver {

std::optional<std::string> RequestLogEntry::field(const std::string& name) const {
    for (const auto& [key, value] : fields) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::vector<std::string> RequestLogEntry::fieldNames() const {
    std::vector<std::string> names;
    names.reserve(fields.size());
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

}  // namespace gameserver
