// The registration of the device's push token with the game server.

#include "core/EncryptUtil.h"
#include "core/VtLibHandler.h"
#include "core/VtNetworkUtils.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kRegistrationPath = "home/registDeviceAndroid";
constexpr const char* kPushServiceName = "gcm";

// "id::token::context::language::version::service" with every space removed.
std::string deviceInformation() {
    const std::string token = VtLibHandler::getRemoteNotificationToken();
    const std::string identifier = VtLibHandler::getDeviceID();
    const std::string language = engine::Application::instance().languageCode();
    std::string text = identifier + "::" + token +
                       "::" + engine::Config::current().serverContextPath + "::" + language +
                       "::" + VtNetworkUtils::kAppVersion + "::" + kPushServiceName;
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

}  // namespace

void VtLibHandler::sendTokenToServer(RegistrationCallback callback) {
    // The server routes the registration under the two segments twice.
    const std::string address =
        VtNetworkUtils::serverUrl(kRegistrationPath) + "/" + kRegistrationPath;
    // The device information identifies the player: the log gets the address without it.
    engine::Log::print("setAPNSToken:%s", address.c_str());

    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = address + "?device_info=" + EncryptUtil::Encrypt(deviceInformation());
    request.onResponse = [callback = std::move(callback)](const engine::HttpResponse& response) {
        if (callback) callback(response);
    };
    // No time-outs of its own: the client's current settings apply.
    engine::HttpClient::instance().send(std::move(request));
}
