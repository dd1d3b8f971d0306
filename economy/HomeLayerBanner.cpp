// The home screen's banner popups and the download of their pictures.

#include <algorithm>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "economy/HomeLayer.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/ImageSource.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

// The picture and the close button are placed in the coordinates of the popup's box, their parent,
// not in those of the screen.
constexpr const char* kFolder = "images/";
constexpr const char* kExtension = ".jpg";
constexpr engine::Vec2 kPictureCentre{320.0f, 481.0f};
constexpr engine::Vec2 kCloseCentre{320.0f, 78.0f};

const rapidjson::Value& member(const rapidjson::Value& object, const char* name) {
    return GameData::getSubDictionary_json(object, name);
}

const rapidjson::Value& userDocument() {
    return GameData::getInstance()->m_userDoc;
}

// The banner list of the user document, or null when it holds none.
const rapidjson::Value* bannerList() {
    // An empty list counts as none, so openBanner returns before it compares the index with the
    // size and leaves the stored set number as it was.
    const rapidjson::Value& list = member(userDocument(), "banner");
    return list.IsArray() && !list.Empty() ? &list : nullptr;
}

// Gives null for an index outside the list as it stands now, so a callback or tap that kept an
// index from earlier is checked again and cannot read past the end.
const rapidjson::Value* bannerAt(int index) {
    const rapidjson::Value* list = bannerList();
    if (!list || index < 0 || index >= static_cast<int>(list->Size())) return nullptr;
    return &(*list)[static_cast<rapidjson::SizeType>(index)];
}

// Plain ASCII ranges, so the answer depends neither on the locale nor on the sign of char. Dots,
// slashes and the bytes of multi-byte text all fail.
bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// A picture that can be fetched: a well-formed web address over http or https.
bool isPictureAddress(const std::string& url) {
    return engine::Application::isOpenableUrl(url);
}

}  // namespace

bool HomeLayer::isBannerFileName(const std::string& file) {
    // The empty name needs its own test, because all_of is true for an empty range. For example
    // "spring_01" passes, while "../a" fails at its first dot.
    return !file.empty() && file.size() <= kMaxBannerFileLength &&
           std::all_of(file.begin(), file.end(), isNameCharacter);
}

std::string HomeLayer::bannerPath(const std::string& file) {
    return engine::FileUtils::instance().writablePath() + kFolder + file + kExtension;
}

// One step of a loop that runs through callbacks: a call handles the banner at m_bannerIndex, and
// the next call comes from closeBanner, or from showBannerPopup when a picture cannot be read.
// With two banners, indexes 0 and 1 are shown in turn, and the call that finds index 2 stores the
// set's number.
void HomeLayer::openBanner() {
    const rapidjson::Value& document = userDocument();
    // RapidJSON allows HasMember on an object only, so the type test has to come first.
    if (!document.IsObject() || !document.HasMember("banner_no")) return;
    const int number = getInt(member(document, "banner_no"));
    const int stored = GameData::getBannerNo();
    engine::Log::print("GameData::getBannerNo():%d, nBannerNo:%d", stored, number);
    // Being different is enough, not being higher: with 7 stored, a set numbered 6 is shown.
    if (number == stored) return;
    const rapidjson::Value* list = bannerList();
    if (!list) return;
    if (m_bannerIndex >= static_cast<int>(list->Size())) {
        GameData::setBannerNo(number);
        return;
    }
    engine::Log::print("key:%d", m_bannerIndex);
    // The overlay goes up before the load, because the callback may run inside loadImageAndDo and
    // showBannerPopup takes the overlay down first thing.
    if (MainView* mainView = MainView::runningMainView()) mainView->loadingStart(true);
    // No null test is needed: the list exists, and the index starts at 0, only grows and was just
    // found to be below the list's size.
    const rapidjson::Value& banner = *bannerAt(m_bannerIndex);
    loadImageAndDo(GameData::getString_json(banner, "img"),
                   GameData::getString_json(banner, "file"),
                   [this, index = m_bannerIndex](bool ok) { showBannerPopup(index, ok); });
}

void HomeLayer::loadImageAndDo(const std::string& url, const std::string& file,
                               std::function<void(bool)> callback) {
    // The name is the server's text: only a plain name may become a path, so that nothing
    // outside images/ (the stored settings among it) can be created or overwritten.
    if (!isBannerFileName(file)) {
        engine::Log::print("banner file refused");
        callback(false);
        return;
    }
    const std::string path = bannerPath(file);
    engine::Log::print("%s", path.c_str());
    engine::FileUtils& files = engine::FileUtils::instance();
    if (files.fileExists(path)) {
        callback(true);
        return;
    }
    if (!isPictureAddress(url)) {
        engine::Log::print("banner address refused");
        callback(false);
        return;
    }
    const std::string folder = files.writablePath() + kFolder;
    if (!files.directoryExists(folder)) files.createDirectory(folder);
    downloadBanner(url, path, std::move(callback));
}

void HomeLayer::downloadBanner(const std::string& url, const std::string& path,
                               std::function<void(bool)> callback) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = url;
    // The path and the callback are held by value, since the caller's references may be gone when
    // the answer arrives.
    request.onResponse = bindAlive(
        this, [path, callback = std::move(callback)](const engine::HttpResponse& response) {
            // A body of exactly kMaxBannerBytes still passes. The write is attempted only for a
            // whole answer, and a failed write is reported as false as well.
            const bool whole = response.succeeded && response.statusCode == 200 &&
                               response.body.size() <= kMaxBannerBytes;
            // One-step write: a reader sees no file or the whole picture, never a part.
            callback(whole && engine::FileUtils::instance().writeFile(path, response.body));
        });
    engine::HttpClient::instance().send(std::move(request));
}

// When ok is false the round ends here: m_bannerIndex stays, no further banner is opened and the
// set's number is not stored, so the set still counts as unshown.
void HomeLayer::showBannerPopup(int index, bool ok) {
    MainView* mainView = MainView::runningMainView();
    if (mainView) mainView->loadingEnd(nullptr);
    const rapidjson::Value* banner = bannerAt(index);
    if (!ok || !banner || !mainView) return;
    const std::string path = bannerPath(GameData::getString_json(*banner, "file"));
    engine::Sprite* picture = engine::Sprite::create(path);
    if (!picture) {
        // The server answered with something that is no picture: drop it, so that the next
        // visit fetches it again, and go on with the next banner.
        engine::Log::print("banner picture unreadable");
        engine::FileUtils::instance().removeFile(path);
        // The index must move before openBanner is called, or the same banner would be fetched
        // again. As it grows with each nested call, the recursion ends at the list's size at the
        // latest.
        ++m_bannerIndex;
        openBanner();
        return;
    }
    engine::LayerColor* popup = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    popup->setContentSize(mainView->getCanvasSize());
    popup->setPosition(0.0f, 0.0f);
    modalLayer(popup);
    engine::Sprite* box = spriteOrPlaceholder("image/common/pop_box.png");
    box->setPosition(Common::getCP(popup));
    popup->addChild(box);

    picture->setPosition(kPictureCentre);
    box->addChild(picture);
    engine::Button* tapArea = engine::Button::create();
    tapArea->setContentSize(picture->getContentSize());
    tapArea->setPosition(kPictureCentre);
    tapArea->setTag(index);
    // The popup hangs on the main scene's canvas, not on this screen, so its buttons are bound
    // through bindAlive in case they outlive the screen.
    tapArea->addClickEventListener(
        bindAlive(this, [this, index](engine::Ref*) { tapBanner(index); }));
    box->addChild(tapArea);

    CommonButton* close =
        CommonButton::create(VtLangHandler::valueForKey("CLOSE"), "image/common/pop_box_bt",
                             bindAlive(this, [this](engine::Ref*) { closeBanner(); }), 30, 1, true);
    if (close) {
        CommonLayer::setButtonSmallEffect(close->getItem());
        close->setPosition(kCloseCentre);
        box->addChild(close);
    }
    box->setScale(0.0f);
    mainView->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    MainView::boxEnterAni(box);
    m_bannerPopup = popup;
    // Moved on once the popup is up, so that closing it leads to the next banner. The tap handler
    // captured its own index and still means the banner on show.
    ++m_bannerIndex;
}

// A link tap leaves the popup up. The move and close types take it down without going on to the
// next banner, while an unknown type acts like the close button.
void HomeLayer::tapBanner(int index) {
    const rapidjson::Value* banner = bannerAt(index);
    if (!banner) return;
    switch (getInt(member(*banner, "type"))) {
        case kBannerOpenLink:
            // The address is the server's text; the engine opens only a well-formed web link.
            engine::Application::instance().openURL(GameData::getString_json(*banner, "link"));
            return;
        case kBannerMovePage: {
            // For this type "link" is read as a page number, where the link type reads the same
            // field as text.
            const int page = getInt(member(*banner, "link"));
            removeBannerPopup();
            // The page change replaces this screen: nothing of it is used after the call.
            if (MainView* mainView = MainView::runningMainView()) {
                mainView->movePage(page, true, -1, -1);
            }
            return;
        }
        case kBannerClose:
            removeBannerPopup();
            return;
        default:
            closeBanner();
            return;
    }
}

void HomeLayer::clickBanner(engine::Ref* sender) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) tapBanner(node->getTag());
}

void HomeLayer::closeBanner() {
    // The old popup has to go first: with a stored picture openBanner sets m_bannerPopup to the
    // next popup before it returns, and removing afterwards would take that one down.
    removeBannerPopup();
    openBanner();
}

void HomeLayer::removeBannerPopup() {
    if (engine::LayerColor* popup = m_bannerPopup.get()) popup->removeFromParent();
    m_bannerPopup = nullptr;
}
