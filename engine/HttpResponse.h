#pragma once

#include <string>

namespace engine {

// How a request ended. succeeded is true when a complete HTTP answer arrived, whatever its
// status: an error page reaches the caller as text. A refused or reset connection, a name not
// resolved, a time-out or a truncated body give succeeded false, status 0 and an empty body.
struct HttpResponse {
    bool succeeded = false;
    long statusCode = 0;
    std::string body;
    // Why the request failed, for the log; empty on success.
    std::string error;
};

}  // namespace engine
