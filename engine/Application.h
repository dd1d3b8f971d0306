#pragma once

#include "engine/Language.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The platform the application runs on. The desktop host never reports the tablet kind.
enum class TargetPlatform {
    Desktop,
    Android,
    Phone,
    Tablet,
};

// The application object: device language, platform, opening links and ending the process.
// One instance for the process; tests reconfigure it through the setters.
class Application {
public:
    // How a validated link is opened: headless records it, the desktop starts an opener.
    enum class UrlOpener {
        Record,
        Desktop,
    };
    using QuitHook = std::function<void(int status)>;

    static Application& instance();

    Language currentLanguage() const;
    // Two-letter code of the current language ("en", "ko", ...).
    std::string languageCode() const;
    TargetPlatform targetPlatform() const;

    // Opens an absolute http or https link that parses cleanly; anything else is refused and
    // logged. Returns whether the link was accepted.
    bool openURL(const std::string& url);
    // Links accepted while the opener is Record (the headless default), oldest first.
    const std::vector<std::string>& openedUrls() const;

    // Asks the process to end with the status. The default hook calls std::exit.
    void quit(int status);

    void setLanguage(Language language);
    // Sets the language from its two-letter code; unknown codes give English. Returns whether
    // the code was known.
    bool setLanguageCode(const std::string& code);
    void setTargetPlatform(TargetPlatform platform);
    void setUrlOpener(UrlOpener opener);
    void setQuitHook(QuitHook hook);
    void clearOpenedUrls();

    static std::string codeOf(Language language);
    // The language of a two-letter code, or nothing when the code is unknown.
    static std::optional<Language> languageOf(const std::string& code);
    // True for an absolute http or https link without spaces, quotes, controls or other
    // characters a URL may not carry, and with a host.
    static bool isOpenableUrl(const std::string& url);

private:
    Application() = default;
    bool startDesktopOpener(const std::string& url) const;

    Language m_language = Language::English;
    TargetPlatform m_platform = TargetPlatform::Desktop;
    UrlOpener m_opener = UrlOpener::Record;
    QuitHook m_quitHook;
    std::vector<std::string> m_openedUrls;
};

}  // namespace engine
