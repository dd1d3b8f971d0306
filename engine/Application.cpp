/*
 * Keeps the language, platform, link opener and quit hook in one shared object, and turns
 * languages into two-letter codes and back through one table. A link has to pass three checks
 * before it is either recorded in memory or handed to a desktop program started as a child
 * process. Quitting goes to the hook when one is set and otherwise ends the process.
 */
#include "engine/Application.h"

#include "engine/Log.h"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <strings.h>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

// posix_spawnp takes the child's environment as an argument; passing this one gives the child the
// same variables as this process.
extern char** environ;

namespace engine {

namespace {

struct LanguageCode {
    Language language;
    const char* code;
};

// Read in both directions, by codeOf and languageOf. A new row needs the 11 raised with it, or the
// initialiser does not compile.
constexpr std::array<LanguageCode, 11> kLanguageCodes{{
    {Language::English, "en"},
    {Language::Chinese, "zh"},
    {Language::French, "fr"},
    {Language::Italian, "it"},
    {Language::German, "de"},
    {Language::Spanish, "es"},
    {Language::Russian, "ru"},
    {Language::Portuguese, "pt"},
    {Language::Korean, "ko"},
    {Language::Japanese, "ja"},
    {Language::Arabic, "ar"},
}};

// Characters a URL may carry as they are (RFC 3986), less the quote, which a link handed on to
// other programs must not hold.
bool isUrlCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also matches the terminating zero of its list, so without the second test a NUL
    // inside the link would pass.
    return std::strchr("-._~:/?#[]@!$&()*+,;=%", c) != nullptr && c != '\0';
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool hasOnlyUrlCharacters(const std::string& url) {
    for (size_t i = 0; i < url.size(); ++i) {
        if (!isUrlCharacter(url[i])) return false;
        // A percent sign needs two hex digits after it: "%2F" passes, "%zz" and a final "%2" fail.
        // The length is tested first so that both digits exist before they are read.
        if (url[i] == '%' &&
            (i + 2 >= url.size() || !isHexDigit(url[i + 1]) || !isHexDigit(url[i + 2]))) {
            return false;
        }
    }
    return true;
}

bool startsWithWebScheme(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 ||
           strncasecmp(url.c_str(), "https://", 8) == 0;
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// Lets the URL library parse the whole link and checks the scheme and host it found.
bool parsesAsWebLink(const std::string& url) {
    // The handle is freed on every return below. The texts from curl_url_get are allocations of
    // their own and go to curl_free through the other deleter.
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    char* rawScheme = nullptr;
    char* rawHost = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &rawScheme, 0) != CURLUE_OK) return false;
    std::unique_ptr<char, CurlTextDeleter> scheme(rawScheme);
    if (curl_url_get(handle.get(), CURLUPART_HOST, &rawHost, 0) != CURLUE_OK) return false;
    std::unique_ptr<char, CurlTextDeleter> host(rawHost);
    const bool web =
        std::strcmp(scheme.get(), "http") == 0 || std::strcmp(scheme.get(), "https") == 0;
    return web && host && host.get()[0] != '\0';
}

}  // namespace

Application& Application::instance() {
    static Application application;
    return application;
}

Language Application::currentLanguage() const {
    return m_language;
}

std::string Application::languageCode() const {
    return codeOf(m_language);
}

TargetPlatform Application::targetPlatform() const {
    return m_platform;
}

std::string Application::codeOf(Language language) {
    for (const auto& entry : kLanguageCodes) {
        if (entry.language == language) return entry.code;
    }
    // A value without a row gives the same fallback that setLanguageCode uses for unknown codes.
    return "en";
}

std::optional<Language> Application::languageOf(const std::string& code) {
    for (const auto& entry : kLanguageCodes) {
        if (strcasecmp(entry.code, code.c_str()) == 0) return entry.language;
    }
    return std::nullopt;
}

bool Application::setLanguageCode(const std::string& code) {
    const std::optional<Language> language = languageOf(code);
    m_language = language.value_or(Language::English);
    return language.has_value();
}

void Application::setLanguage(Language language) {
    m_language = language;
}

void Application::setTargetPlatform(TargetPlatform platform) {
    m_platform = platform;
}

void Application::setUrlOpener(UrlOpener opener) {
    m_opener = opener;
}

void Application::setQuitHook(QuitHook hook) {
    m_quitHook = std::move(hook);
}

void Application::clearOpenedUrls() {
    m_openedUrls.clear();
}

const std::vector<std::string>& Application::openedUrls() const {
    return m_openedUrls;
}

bool Application::isOpenableUrl(const std::string& url) {
    // The order matters: the character check turns away an embedded NUL, so the C string that the
    // parser reads afterwards is the whole link.
    return startsWithWebScheme(url) && hasOnlyUrlCharacters(url) && parsesAsWebLink(url);
}

bool Application::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        // The link may come from a server answer: log its length, not its text.
        Log::print("openURL refused a link that is not a plain http or https address (%zu bytes)",
                   url.size());
        return false;
    }
    if (m_opener == UrlOpener::Record) {
        // The list grows with each accepted link, repeated ones included, until clearOpenedUrls.
        m_openedUrls.push_back(url);
        return true;
    }
    return startDesktopOpener(url);
}

bool Application::startDesktopOpener(const std::string& url) const {
    // The argument array needs writable char pointers, so both strings are local copies that live
    // until the call returns.
    std::string program = "xdg-open";
    std::string link = url;
    // The link travels as one argument and no shell runs, so characters such as & and ; reach the
    // program unchanged.
    char* arguments[] = {program.data(), link.data(), nullptr};
    pid_t child = 0;
    // The return value is itself the error number; errno is not read. Zero means that the child
    // was started, not that it opened the link.
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        Log::print("openURL: the link opener cannot be started (%s)", std::strerror(error));
        return false;
    }
    // Reap the opener when it ends so that it leaves no zombie behind.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

void Application::quit(int status) {
    Log::print("application quits with status %d", status);
    // With a hook set, quit returns once the hook does, so the caller's next lines may still run;
    // std::exit does not return.
    if (m_quitHook) {
        m_quitHook(status);
        return;
    }
    std::exit(status);
}

}  // namespace engine
