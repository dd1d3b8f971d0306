/*
 * Checks the application object: which links it opens, how language codes map to languages, and
 * that quitting calls the hook. Links are recorded instead of opened, and the tests compare that
 * record. The object is one instance shared by the whole process, so each test has to leave it as
 * it found it.
 */
#include "engine/Application.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::Application;
using engine::Language;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.setUrlOpener(Application::UrlOpener::Record);
        app.clearOpenedUrls();
    }
    // The hook must go, since it refers to a variable of the test that set it and would outlive
    // it. The language and the record are reset for the tests that follow.
    void TearDown() override {
        app.clearOpenedUrls();
        app.setLanguage(Language::English);
        app.setQuitHook(nullptr);
    }

    Application& app = Application::instance();
};

TEST_F(ApplicationTest, OpenURLRefusesAnythingButAPlainWebLink) {
    const char* refused[] = {
        "javascript:alert(1)",
        "JavaScript://example.com/%0Aalert(1)",
        "file:///etc/passwd",
        "ftp://example.com/file",
        "http://example.com/a b",
        "http://example.com/\"onmouseover",
        "http://example.com/it's",
        "http://example.com/\nnext",
        "http://example.com/%zz",
        "http://",
        "http:example.com",
        "//example.com/update",
        "example.com",
        "",
    };
    engine::Log::Capture log;
    for (const char* url : refused) {
        EXPECT_FALSE(app.openURL(url)) << url;
    }
    EXPECT_TRUE(app.openedUrls().empty());
    // One log line for each refused link.
    EXPECT_EQ(log.lines().size(), std::size(refused));
}

TEST_F(ApplicationTest, OpenURLOpensHttpAndHttpsLinks) {
    const std::vector<std::string> accepted = {
        "http://example.com/update",
        "https://example.com:8443/store/app?id=12&lang=ko#top",
        "HTTPS://EXAMPLE.COM/a%20b",
        "http://127.0.0.1:8801/tarvok2/notice",
    };
    for (const auto& url : accepted) {
        EXPECT_TRUE(app.openURL(url)) << url;
    }
    // Recorded exactly as given and in order, capitals included.
    EXPECT_EQ(app.openedUrls(), accepted);
}

TEST_F(ApplicationTest, LanguageAndItsCode) {
    struct Case {
        const char* code;
        Language language;
        int number;
    };
    const Case cases[] = {
        {"en", Language::English, 0},
        {"zh", Language::Chinese, 1},
        {"ko", Language::Korean, 8},
        {"ja", Language::Japanese, 9},
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(app.setLanguageCode(test.code));
        EXPECT_EQ(app.currentLanguage(), test.language);
        EXPECT_EQ(static_cast<int>(app.currentLanguage()), test.number);
        EXPECT_EQ(app.languageCode(), test.code);
    }
    EXPECT_FALSE(app.setLanguageCode("xx"));
    // The loop ended on Japanese, so an unknown code falls back to English and does not keep the
    // language in use.
    EXPECT_EQ(app.currentLanguage(), Language::English);
    EXPECT_EQ(Application::languageOf("xx"), std::nullopt);
    EXPECT_NE(app.targetPlatform(), engine::TargetPlatform::Tablet);
}

TEST_F(ApplicationTest, QuitGoesThroughTheHook) {
    std::optional<int> status;
    app.setQuitHook([&](int code) { status = code; });
    app.quit(0);
    EXPECT_EQ(status, 0);
}

}  // namespace
