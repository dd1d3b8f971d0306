#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

// One request as the server received it, for tests. Only tests read these: the server never
// writes a request's query or body to its output.
struct RequestLogEntry {
    std::string method;
    std::string path;   // as sent, without the query
    std::string query;  // as sent, after "?" (empty when there is none)
    // The route under the context path ("user/main", "server_check.php", the push path), or
    // empty when the path is not under the context path.
    std::string route;
    std::string body;  // the raw body
    // The form fields of the body in order, names and values decoded; empty when the body is
    // not a form (bodyIsForm false).
    std::vector<std::pair<std::string, std::string>> fields;
    bool bodyIsForm = false;
    // The deciphered device text (the push registration's device_info), and the deciphered
    // action token; nullopt when absent or when they do not decipher.
    std::optional<std::string> device;
    std::optional<std::string> action;

    // The decoded value of the first field named `name`, or nullopt.
    std::optional<std::string> field(const std::string& name) const;
    // The field names in order.
    std::vector<std::string> fieldNames() const;
};

}  // namespace gameserver
