/*
 * Builds the form posts for the game server and turns each response into one text for the caller.
 * httpRequest() joins the caller's parameters with the common tail, sets the shared client's
 * limits and then sends. The answer comes back through the lambda stored in the request, which
 * owns the callback until then.
 */
#include "core/VtNetworkUtils.h"

#include "core/VtLibHandler.h"
#include "engine/Config.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

#include <chrono>
#include <utility>

VtNetworkUtils* VtNetworkUtils::getInstance() {
    static VtNetworkUtils* const instance = new VtNetworkUtils();
    return instance;
}

std::string VtNetworkUtils::commonTail() {
    return std::string("device_os=") + kDeviceOs +
           "&device_lang=" + std::to_string(VtLibHandler::getDeviceLanguage()) +
           "&app_version=" + kAppVersion;
}

std::string VtNetworkUtils::serverUrl(std::string_view path) {
    const engine::Config& config = engine::Config::current();
    // The slash before the path is already there, so a path is given without a leading one.
    std::string url = "http://" + config.serverHost + "/" + config.serverContextPath + "/";
    url.append(path);
    return url;
}

void VtNetworkUtils::httpRequest(std::string url, std::string parameters, Callback callback) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = std::move(url);
    request.body = std::move(parameters);
    // "a=1" becomes "a=1&device_os=a...", while an empty body starts directly with device_os.
    if (!request.body.empty()) request.body += '&';
    request.body += commonTail();
    // The engine's client always delivers a response, so the case of a request ending without
    // one (nothing to call) cannot arise here.
    request.onResponse = [callback = std::move(callback)](const engine::HttpResponse& response) {
        if (!response.succeeded) {
            engine::Log::print("onHttpResponseCallback: failed response");
            // The empty text stands for failure, so a caller cannot tell it from a successful
            // answer with an empty body.
            if (callback) callback(std::string());
            return;
        }
        engine::Log::print("onHttpResponseCallback");
        if (callback) callback(response.body);
    };

    engine::HttpClient& client = engine::HttpClient::instance();
    // These limits belong to the shared client, not to this request, so they stay in force for
    // later senders that set none.
    client.setConnectTimeout(std::chrono::seconds(kConnectTimeoutSeconds));
    client.setReadTimeout(std::chrono::seconds(kReadTimeoutSeconds));
    client.setTransferLimit(std::chrono::seconds(kTransferLimitSeconds));
    client.send(std::move(request));
}
