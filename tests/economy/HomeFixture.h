#pragma once

#include <memory>
#include <string>

#include "economy/HomeLayer.h"
#include "engine/FileUtils.h"
#include "scenes/PageIndex.h"
#include "tests/scenes/MainSceneFixture.h"

namespace home {

// The main scene on the home page against the local game server, with stored settings and a
// the test's writable folder, where banner pictures are stored.
class HomeTest : public mainscene::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        useScratchSettings();
        useRecordingHost();
    }

    // The user/main answer: g_user_info from userInfo, then the other members as JSON text
    // (",\"banner_no\":1,...") beside it.
    void answerUserMain(const std::string& userInfo, const std::string& members = "") {
        const std::string answer =
            R"({"result_code":0,"result_msg":"","g_user_info":)" + userInfo + members + "}";
        testsupport::setDocument(GameData::getInstance()->m_userDoc, answer);
        answerWith("user/main", answer);
    }

    HomeLayer* openHome() {
        MainView* view = openMainView(kPageIndexHome);
        return view ? dynamic_cast<HomeLayer*>(view->getCurrentScreen()) : nullptr;
    }

    // The address of a picture of the server's fixtures.
    std::string pictureUrl(const std::string& file) const {
        return "http://" + server->hostAndPort() + "/" + testsupport::kContextPath + "/pictures/" +
               file;
    }
    size_t picturesRequested() const {
        size_t count = 0;
        for (const auto& entry : server->requestLog()) {
            if (entry.method == "GET" && entry.route.starts_with("pictures/")) ++count;
        }
        return count;
    }

    ScratchDirectory writable;

private:
    std::string m_savedWritablePath;
};

}  // namespace home
