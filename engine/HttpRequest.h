#pragma once

#include "engine/HttpResponse.h"

#include <functional>
#include <string>

namespace engine {

// One request for the HTTP client. A POST sends body exactly as given, as a form
// (application/x-www-form-urlencoded); a GET sends no body.
struct HttpRequest {
    enum class Method { Get, Post };
    using Completion = std::function<void(const HttpResponse& response)>;

    Method method = Method::Get;
    std::string url;
    std::string body;
    // Runs once on the main thread when the request has ended, whatever the outcome.
    Completion onResponse;
};

}  // namespace engine
