#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/WeakRef.h"
#include "ui/CommonLayer.h"

namespace engine {
class Button;
class LayerColor;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}  // namespace engine

// The home screen, page 0: the leader portrait and the player's card (name, trophies, clan,
// user code), a notice ticker at the top and a world-chat ticker at the bottom, six clouds
// drifting behind everything, the arena picture and the buttons to other pages. It is 640 wide
// and exactly as high as the main scene's scroll view, built at once from the user document
// that user/main has just filled; it does not fit the scroll view itself.
//
// Entering the running scene at tutorial step 3 opens the tutorial's home pages; otherwise the
// server's banner set is shown, one popup after another (HomeLayerBanner.cpp). A banner picture
// is downloaded once into images/ under the writable path and shown from there ever after.
class HomeLayer : public CommonLayer {
public:
    static constexpr int kTutorialStep = 3;
    // The ticker and cloud intervals, in seconds.
    static constexpr float kTickerInterval = 3.5f;
    static constexpr float kCloudInterval = 2.0f;
    static constexpr int kCloudCount = 6;
    // Banner files: 1 to kMaxBannerFileLength characters of A-Z, a-z, 0-9, '_' and '-'.
    static constexpr size_t kMaxBannerFileLength = 64;
    // A downloaded picture above this size counts as a failed download.
    static constexpr size_t kMaxBannerBytes = 2 * 1024 * 1024;
    // The banner tap kinds (a banner's `type`).
    static constexpr int kBannerOpenLink = 0;
    static constexpr int kBannerMovePage = 1;
    static constexpr int kBannerClose = 2;

    static HomeLayer* create();
    void onEnter() override;

    // The page buttons: the click and movePage(sender's tag).
    void clickMenu(engine::Ref* sender);
    // Copy: the plain user code on the clipboard and the "copied" success alert.
    void copyCode();
    // The arena picture: copies the code and asks for a store review.
    void openArenaComing(engine::Ref* sender);

    // Members no control of the screen reaches. The golden age's question, whose confirm opens
    // the help page; a banner picture's tap, the banner index being the sender's tag; an empty
    // skill-point check; and the loading overlay shown and removed (with the user object of
    // the node given, or of this screen without one) through the main scene.
    void clickGoldenAge();
    void clickBanner(engine::Ref* sender);
    void scheduleCheckSkillPoint(float);
    void loadingStart(engine::Node* node, void* data);
    void loadingEnd(engine::Node* node, void* data);

    // The schedules; the argument is not read.
    void renderTopLineNotice(float);
    void renderBotLineNotice(float);
    void renderCloud(float);

    // Shows the banner at the banner index when the set is still to be shown; after the last
    // one it stores the set's number.
    void openBanner();
    // Makes sure images/<file>.jpg under the writable path exists, fetching url (http or https
    // only) with a GET when it does not, and calls callback once: true when the file exists or
    // was written whole. A file name that is not 1 to 64 of A-Z a-z 0-9 _ -, another scheme, a
    // status other than 200 or a body above kMaxBannerBytes give false, and nothing is written.
    // When the file exists the callback runs before this returns; a download's completion runs
    // only while this screen lives.
    void loadImageAndDo(const std::string& url, const std::string& file,
                        std::function<void(bool)> callback);
    // Whether a banner's file name may name a file under images/.
    static bool isBannerFileName(const std::string& file);
    // The stored picture of a banner file: writable path + "images/" + file + ".jpg".
    static std::string bannerPath(const std::string& file);

    int getBannerIndex() const { return m_bannerIndex; }
    int getBotLineIndex() const { return m_botLineIndex; }
    engine::LayerColor* getTopLineLayer() const { return m_topLineLayer; }
    engine::LayerColor* getBotLineLayer() const { return m_botLineLayer; }
    const std::vector<engine::Sprite*>& getClouds() const { return m_cloudList; }
    // The banner popup shown, or null.
    engine::LayerColor* getBannerPopup() const { return m_bannerPopup.get(); }

protected:
    HomeLayer() = default;

private:
    bool initScreen();
    void renderInit();

    // The rows of the build, top to bottom.
    void addTopBar();
    void addTopTicker();
    void addWorldChatBar();
    void addBottomTicker();
    void addLeader();
    void addCard();
    void addClanPart(engine::Node* card);
    void addUserCode(engine::Node* card);
    void addClouds();
    void addArenaButton();
    void addTrophyAndGemButtons();
    void addGemCount(engine::Button* gem);
    void addPageButtons();

    // A cloud sent on its crossing from x, at a fresh height and speed.
    void launchCloud(engine::Sprite* cloud, float x);
    // A widget button at position, shrinking by zoom while pressed.
    engine::Button* addWidgetButton(const std::string& image, float x, float y, float zoom, int tag,
                                    int z, std::function<void(engine::Ref*)> onClick);
    engine::MenuItemSprite* addMenuItem(const std::string& image, int tag);

    // The banner popups.
    void showBannerPopup(int index, bool ok);
    void tapBanner(int index);
    void closeBanner();
    void removeBannerPopup();
    // Sends the GET of a banner picture; its answer runs only while this screen lives.
    void downloadBanner(const std::string& url, const std::string& path,
                        std::function<void(bool)> callback);

    int m_bannerIndex = 0;
    int m_topLineIndex = 0;
    int m_botLineIndex = 0;
    bool m_botLineStarted = false;
    // Children of the screen; the screen owns them.
    engine::Sprite* m_leaderSprite = nullptr;
    engine::LayerColor* m_topLineLayer = nullptr;
    engine::LayerColor* m_botLineLayer = nullptr;
    engine::Menu* m_menu = nullptr;
    std::vector<engine::Sprite*> m_cloudList;
    engine::WeakRef<engine::LayerColor> m_bannerPopup;
};
