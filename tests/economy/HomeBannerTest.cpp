// The home screen's banners against the local game server: the pictures it serves by GET, the
// set shown once to its end, and the names and addresses it must refuse.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/LayerColor.h"
#include "engine/RefPtr.h"
#include "engine/headless/NodeFinder.h"
#include "server/http/RouteOverride.h"

namespace home {
namespace {

namespace fs = std::filesystem;
using engine::headless::NodeFinder;

constexpr const char* kPlayer =
    R"({"user_id":7,"user_name":"Ada","user_code":"1234567890","tutorial_step":4})";

struct Banner {
    std::string img;
    std::string file;
    std::string type;  // JSON
    std::string link;  // JSON
};

std::string bannerJson(const Banner& banner) {
    return R"({"img":")" + banner.img + R"(","file":")" + banner.file + R"(","type":)" +
           banner.type + R"(,"link":)" + banner.link + "}";
}

std::string pictureBytes() {
    std::ifstream file(GAME_SOURCE_DIR "/server/data/pictures/banner_world_boss.jpg",
                       std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class HomeBannerTest : public HomeTest {
protected:
    void answerBanners(const std::vector<Banner>& banners, int number = 1) {
        std::string list;
        for (const auto& banner : banners) list += (list.empty() ? "" : ",") + bannerJson(banner);
        answerUserMain(kPlayer,
                       ",\"banner_no\":" + std::to_string(number) + ",\"banner\":[" + list + "]");
    }
    Banner picture(const std::string& file, const std::string& type = "2",
                   const std::string& link = "\"\"") const {
        return {pictureUrl("banner_world_boss.jpg"), file, type, link};
    }
    engine::LayerColor* popup() const {
        HomeLayer* home = currentHome();
        return home ? home->getBannerPopup() : nullptr;
    }
    HomeLayer* currentHome() const {
        MainView* view = MainView::runningMainView();
        return view ? dynamic_cast<HomeLayer*>(view->getCurrentScreen()) : nullptr;
    }
    // Taps the picture of the popup shown.
    void tapPicture() {
        app->step(1.0);  // the box has popped in
        auto buttons = NodeFinder::byType<engine::Button>(popup());
        ASSERT_FALSE(buttons.empty());
        ASSERT_TRUE(app->tap(buttons.front()));
        settle();
    }
    void tapClose() {
        app->step(1.0);
        ASSERT_TRUE(app->tapText("CLOSE"));
        settle();
    }
    std::string stored(const std::string& file) const {
        return writableDirectory().file("images/" + file + ".jpg");
    }
    // Every file under the writable folder, by its path within it.
    std::vector<std::string> writtenFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(writableDirectory().path())) {
            if (entry.is_regular_file()) {
                files.push_back(fs::relative(entry.path(), writableDirectory().path()).string());
            }
        }
        return files;
    }
};

TEST_F(HomeBannerTest, TwoBannersClosedStoreTheSetAndTheNextVisitShowsNone) {
    answerBanners(
        {picture("first"),
         {pictureUrl("banner_arena.jpg"), "second", "0", "\"https://example.org/sale\""}});
    ASSERT_NE(openHome(), nullptr);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(picturesRequested(), 1u);
    EXPECT_EQ(MainView::runningMainView()->getLoadingLayer(), nullptr);
    EXPECT_TRUE(fs::exists(stored("first")));

    tapClose();
    ASSERT_NE(popup(), nullptr) << "the second banner";
    EXPECT_EQ(currentHome()->getBannerIndex(), 2);
    EXPECT_EQ(GameData::getBannerNo(), 0) << "not stored before the last is closed";
    tapPicture();  // type 0 opens its link and stays
    EXPECT_EQ(engine::Application::instance().openedUrls(),
              std::vector<std::string>{"https://example.org/sale"});
    ASSERT_NE(popup(), nullptr);
    tapClose();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(GameData::getBannerNo(), 1);

    server->clearLog();
    MainView::runningMainView()->movePage(kPageIndexHome, true, -1, -1);
    settle();
    ASSERT_NE(currentHome(), nullptr);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(picturesRequested(), 0u);
}

TEST_F(HomeBannerTest, StoredPictureOpensAtOnceWithoutARequest) {
    fs::create_directories(writableDirectory().path() / "images");
    std::ofstream(stored("kept"), std::ios::binary) << pictureBytes();
    answerBanners({{pictureUrl("never_there.jpg"), "kept", "2", "\"\""}});
    ASSERT_NE(openHome(), nullptr);
    EXPECT_NE(popup(), nullptr);
    EXPECT_EQ(picturesRequested(), 0u);
}

TEST_F(HomeBannerTest, RefusedDownloadShowsNothingAndKeepsTheSet) {
    answerBanners({{pictureUrl("never_there.jpg"), "missing", "2", "\"\""}});
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(picturesRequested(), 1u) << "answered 404";
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(home->getBannerIndex(), 0);
    EXPECT_EQ(GameData::getBannerNo(), 0);
    EXPECT_EQ(MainView::runningMainView()->getLoadingLayer(), nullptr);
    EXPECT_FALSE(fs::exists(stored("missing")));
}

// A type-1 banner moves to its page by force, whether the page comes as a number or a text;
// the set is not stored, so the next home visit starts it again.
TEST_F(HomeBannerTest, PageBannerMovesToItsPage) {
    for (const char* link : {"25", "\"25\""}) {
        SCOPED_TRACE(link);
        answerBanners({picture("page", "1", link)});
        ASSERT_NE(openHome(), nullptr);
        ASSERT_NE(popup(), nullptr);
        tapPicture();
        EXPECT_EQ(MainView::runningMainView()->getPageIndex(), kPageIndexBuilding);
        EXPECT_EQ(GameData::getBannerNo(), 0);
    }
}

// A not-a-picture answer of 200: the file goes and the next banner comes.
TEST_F(HomeBannerTest, AnswerThatIsNoPictureIsRemovedAndSkipped) {
    server->setOverride("pictures/fake.jpg",
                        gameserver::RouteOverride::cannedText("<html>not a picture</html>"));
    answerBanners({{pictureUrl("fake.jpg"), "fake", "2", "\"\""}, picture("real")});
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(fs::exists(stored("fake")));
    ASSERT_NE(popup(), nullptr) << "the second banner";
    EXPECT_EQ(home->getBannerIndex(), 2);
    EXPECT_TRUE(fs::exists(stored("real")));
}

// A picture may be as large as 2 MB: a byte more is a failed download, with nothing written.
TEST_F(HomeBannerTest, APictureAboveTwoMegabytesIsRefused) {
    const struct {
        const char* file;
        size_t bytes;
        bool kept;
    } cases[] = {{"largest", HomeLayer::kMaxBannerBytes, true},
                 {"too_large", HomeLayer::kMaxBannerBytes + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string body = pictureBytes();
        ASSERT_LT(body.size(), c.bytes);
        body.resize(c.bytes, '\0');  // after the picture's end marker, which readers stop at
        const std::string route = std::string("pictures/") + c.file + ".jpg";
        server->setOverride(route, gameserver::RouteOverride::cannedText(body));
        answerBanners({{pictureUrl(std::string(c.file) + ".jpg"), c.file, "2", "\"\""}});
        HomeLayer* home = openHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(fs::exists(stored(c.file)), c.kept);
        if (c.kept) {
            EXPECT_EQ(fs::file_size(stored(c.file)), c.bytes);
        }
        EXPECT_EQ(popup() != nullptr, c.kept);
        EXPECT_EQ(home->getBannerIndex(), c.kept ? 1 : 0);
        EXPECT_EQ(MainView::runningMainView()->getLoadingLayer(), nullptr);
    }
}

struct BadBanner {
    const char* name;
    Banner banner;
};

// File names that would leave images/, and addresses that are not web addresses: no request,
// no file anywhere, no popup; the settings file is untouched.
TEST_F(HomeBannerTest, BadNamesAndSchemesAreFailedDownloads) {
    const std::vector<BadBanner> cases = {
        {"parent", {"", "../x", "2", "\"\""}},
        {"absolute", {"", "/x", "2", "\"\""}},
        {"folder", {"", "a/b", "2", "\"\""}},
        {"empty", {"", "", "2", "\"\""}},
        {"too long", {"", std::string(65, 'a'), "2", "\"\""}},
        {"dot", {"", "a.b", "2", "\"\""}},
        {"ftp", {"ftp://127.0.0.1/x.jpg", "ftp", "2", "\"\""}},
        {"file", {"file:///etc/hostname", "file", "2", "\"\""}},
        {"script", {"javascript:alert(1)", "script", "2", "\"\""}},
        {"relative", {"pictures/banner_world_boss.jpg", "relative", "2", "\"\""}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        if (c.banner.img.empty()) c.banner.img = pictureUrl("banner_world_boss.jpg");
        server->clearLog();
        answerBanners({c.banner});
        HomeLayer* home = openHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(picturesRequested(), 0u);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(home->getBannerIndex(), 0);
        EXPECT_EQ(writtenFiles(), std::vector<std::string>{});
    }
    EXPECT_EQ(std::string(65, 'a').size(), HomeLayer::kMaxBannerFileLength + 1);
    EXPECT_TRUE(HomeLayer::isBannerFileName(std::string(60, 'a') + "_-Z9"));
}

TEST_F(HomeBannerTest, LinksThatAreNoWebAddressesAreNotOpened) {
    for (const char* link : {"\"javascript:alert(1)\"", "\"file:///etc/passwd\"",
                             "\"https://example.org/a b\"", "7"}) {
        SCOPED_TRACE(link);
        answerBanners({picture("link", "0", link)});
        ASSERT_NE(openHome(), nullptr);
        ASSERT_NE(popup(), nullptr);
        tapPicture();
        EXPECT_TRUE(engine::Application::instance().openedUrls().empty());
        EXPECT_NE(popup(), nullptr) << "a type-0 banner stays open";
    }
}

// The game server's own user/main carries two banners whose pictures it serves itself.
TEST_F(HomeBannerTest, ServerBannersComeFromTheServer) {
    server->clearOverride("user/main");
    std::string error;
    ASSERT_TRUE(server->seatFixture("main scene test device", "veteran", error)) << error;
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(popup(), nullptr);
    tapClose();
    ASSERT_NE(popup(), nullptr);
    tapClose();
    EXPECT_EQ(GameData::getBannerNo(), 1);
    EXPECT_EQ(picturesRequested(), 2u);
    EXPECT_EQ(writtenFiles().size(), 2u);
}

}  // namespace
}  // namespace home

namespace home {
namespace {

// The banner click by the sender's tag acts as a tap on that banner's picture; a tag that names
// no banner does nothing.
TEST_F(HomeBannerTest, BannerClickByTagActsAsItsPicture) {
    answerBanners({picture("page", "1", "25")});
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(popup(), nullptr);
    engine::RefPtr<engine::Node> control(engine::Node::create());
    control->setTag(3);
    home->clickBanner(control.get());
    ASSERT_TRUE(settle());
    EXPECT_EQ(MainView::runningMainView()->getPageIndex(), kPageIndexHome);
    EXPECT_NE(popup(), nullptr);
    control->setTag(0);
    home->clickBanner(control.get());
    ASSERT_TRUE(settle());
    EXPECT_EQ(MainView::runningMainView()->getPageIndex(), kPageIndexBuilding);
}

// The golden age asks first and its confirm opens the help page; the loading pair shows and
// takes away the main scene's overlay with the user object of the node given; the skill-point
// check does nothing.
TEST_F(HomeBannerTest, GoldenAgeLoadingAndSkillCheckOfTheHomeScreen) {
    answerBanners({});
    HomeLayer* home = openHome();
    ASSERT_NE(home, nullptr);
    MainView* view = MainView::runningMainView();
    const size_t children = home->getChildrenCount();
    home->scheduleCheckSkillPoint(1.0f);
    EXPECT_EQ(home->getChildrenCount(), children);

    home->loadingStart(nullptr, nullptr);
    EXPECT_NE(view->getLoadingLayer(), nullptr);
    engine::Node* holder = engine::Node::create();
    engine::Node* held = engine::Node::create();
    view->getCanvas()->addChild(holder);
    view->getCanvas()->addChild(held);
    holder->setUserObject(held);
    home->loadingEnd(holder, nullptr);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_EQ(held->getParent(), nullptr) << "the user object goes with the overlay";
    holder->setUserObject(nullptr);
    holder->removeFromParent();

    home->clickGoldenAge();
    app->step(1.0);
    ASSERT_NE(app->findShownText("Golden Age"), nullptr);
    ASSERT_NE(app->findShownText("golden_age_?"), nullptr);
    app->tapText("OK");
    ASSERT_TRUE(settle());
    EXPECT_EQ(view->getPageIndex(), kPageIndexHelp);
}

}  // namespace
}  // namespace home
