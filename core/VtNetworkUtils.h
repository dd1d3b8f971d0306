#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Ref.h"

// The one road to the game server: posts a form with the parameters every request carries and
// hands the answer's body to the caller as text, on the main thread. It neither parses nor judges
// the answer, and it logs neither the address's query nor the body.
class VtNetworkUtils : public engine::Ref {
public:
    using Callback = std::function<void(const std::string& answer)>;

    static constexpr const char* kDeviceOs = "a";
    static constexpr const char* kAppVersion = "1.5";
    static constexpr int kConnectTimeoutSeconds = 20;
    static constexpr int kReadTimeoutSeconds = 30;
    // However steadily an answer comes, a request ends after this long.
    static constexpr int kTransferLimitSeconds = 120;

    static VtNetworkUtils* getInstance();

    // Posts to url the body `parameters` + "&" + the common tail (the tail alone when parameters
    // is empty), sent exactly as given. callback (may be empty) gets the body as received, or the
    // empty text when the transfer failed.
    void httpRequest(std::string url, std::string parameters, Callback callback);

    // "device_os=a&device_lang=<0 or 7>&app_version=1.5".
    static std::string commonTail();
    // "http://<serverHost>/<serverContextPath>/<path>" from the engine's configuration.
    static std::string serverUrl(std::string_view path);

private:
    VtNetworkUtils() = default;
};
