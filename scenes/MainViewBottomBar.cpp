// The main scene's bottom bar with its six buttons and the news badge, and the home menu.

#include <array>
#include <cstdio>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/HomeMenuPopup.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/GroupMenu.h"

namespace {

constexpr const char* kClickSound = "sound/effect/click.mp3";
constexpr const char* kBarImage = "image/home/main_menu_bg.jpg";
constexpr const char* kButtonImage = "image/home/main_menu.png";
constexpr const char* kButtonSelectedImage = "image/home/main_menu_on.png";
constexpr const char* kIconPattern = "image/home/main_menu%d_on.png";
constexpr const char* kBadgeImage = "image/common/bnt_box01.png";

// The buttons by tag (1 to 6, also their place from the left): text key.
constexpr std::array<const char*, 6> kButtonTextKeys = {"Home",   "News",  "Science",
                                                        "Battle", "Units", "Shop"};
constexpr int kHomeTag = 1;
constexpr int kNewsTag = 2;
constexpr int kMissionsTag = 3;
constexpr int kBattleTag = 4;
constexpr int kUnitsTag = 5;
constexpr int kShopTag = 6;

constexpr float kButtonSpacing = 106.0f;
constexpr float kButtonOffset = 51.0f;
constexpr float kButtonY = 57.0f;
constexpr engine::Vec2 kIconPosition{53.0f, 60.0f};
constexpr engine::Vec2 kSelectedIconPosition{53.0f, 70.0f};
constexpr int kIconTag = 100;
constexpr engine::Vec2 kCaptionPosition{52.5f, 20.0f};
constexpr float kCaptionFontSize = 18.0f;
constexpr engine::Vec2 kBadgePosition{90.0f, 80.0f};
constexpr float kBadgeFontSize = 18.0f;
constexpr float kBarHiddenY = -200.0f;

constexpr float kJumpSeconds = 1.2f;
constexpr float kJumpHeight = 20.0f;
constexpr float kJumpEaseRate = 1.2f;

engine::Node* imageOrPlaceholder(const std::string& file) {
    return spriteOrPlaceholder(file);
}

// Tag 3 gives "image/home/main_menu3_on.png", 28 characters, well within the 64-byte buffer;
// snprintf would cut a longer path short rather than write past the end.
std::string iconFile(int tag) {
    char text[64];
    std::snprintf(text, sizeof text, kIconPattern, tag);
    return text;
}

engine::Label* caption(const std::string& text, engine::Color3B colour, int outline) {
    engine::Label* label = engine::Label::create(text, textFont(), kCaptionFontSize);
    label->setTextColor(engine::Color4B(colour, 255));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), outline);
    label->setPosition(kCaptionPosition);
    return label;
}

// The player's unread news count in g_user_info; -1 when missing.
int storedNewsCount() {
    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    return getInt(GameData::getSubDictionary_json(info, "news_count"));
}

// Updates the count only inside a g_user_info object that already exists. Before the user document
// is filled, or when that member is not an object, it returns without storing, so m_newsCount can
// then differ from the store.
void storeNewsCount(int count) {
    GameData* store = GameData::getInstance();
    if (!store->m_userDoc.IsObject()) return;
    auto info = store->m_userDoc.FindMember("g_user_info");
    if (info == store->m_userDoc.MemberEnd() || !info->value.IsObject()) return;
    auto member = info->value.FindMember("news_count");
    // An existing member is changed in place because AddMember does not look for duplicates: a
    // second news_count would be appended, and lookups would go on finding the first.
    if (member != info->value.MemberEnd()) {
        member->value.SetInt(count);
    } else {
        // The allocator must be the one of the document that owns the object, since growing the
        // member list takes memory from it.
        info->value.AddMember("news_count", rapidjson::Value(count),
                              store->m_userDoc.GetAllocator());
    }
}

}  // namespace

// Builds the bar bottom up: the menu has to exist before addBottomButton, which adds each button
// to it, and the buttons have to be in the menu before one can be rendered as selected. The bar is
// left at kBarHiddenY, so building it does not yet put it at its place at the canvas's lower edge.
void MainView::initBottomButton() {
    m_bottomBar = spriteOrPlaceholder(kBarImage);
    m_bottomBar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_bottomBar->setPosition(0.0f, 0.0f);
    m_canvas->addChild(m_bottomBar, 4);

    m_bottomMenu = GroupMenu::create(this, &MainView::bottomMenuCallback);
    for (int tag = kHomeTag; tag <= kShopTag; ++tag) addBottomButton(tag);
    m_bottomMenu->renderSelectAnimation(kHomeTag);
    // No button has tag 0, so this value stands for no pressed button; bottomMenuCallback
    // overwrites it with the tag of the pressed one.
    m_nBottomBtnIndex = 0;

    m_bottomMenu->setPosition(0.0f, 0.0f);
    m_bottomBar->addChild(m_bottomMenu, 4);
    m_bottomBar->setPositionY(kBarHiddenY);
}

// Takes a tag from 1 to 6, which sets the picture, the place, the caption and whether there is a
// badge. The icon is made twice because a node can have only one parent, and the normal and
// selected images each need their own; the selected copy sits 10 units higher.
void MainView::addBottomButton(int tag) {
    engine::Sprite* icon = spriteOrPlaceholder(iconFile(tag));
    icon->setPosition(kIconPosition);
    engine::Sprite* selectedIcon = spriteOrPlaceholder(iconFile(tag));
    selectedIcon->setPosition(kSelectedIconPosition);

    engine::MenuItemImage* item = engine::MenuItemImage::create(kButtonImage, kButtonSelectedImage);
    engine::MenuItemSprite* button = item;
    // When the image item cannot be made, an item built from two sprites takes its place, so the
    // tag still has a button that can be pressed.
    if (!button) {
        button = engine::MenuItemSprite::create(imageOrPlaceholder(kButtonImage),
                                                imageOrPlaceholder(kButtonSelectedImage));
    }
    // The centres run from 106 * 1 - 51 = 55 for tag 1 to 106 * 6 - 51 = 585 for tag 6.
    button->setPosition(kButtonSpacing * tag - kButtonOffset, kButtonY);
    // The callback set after this is the one the item keeps, whatever addChoice gave it, so it has
    // to hand the press on to toggleMenuCallback or the menu would not learn of the choice.
    m_bottomMenu->addChoice(button, tag);
    // The icon of the pressed button jumps before the radio menu takes the choice.
    button->setCallback(
        [weakMenu = engine::WeakRef<GroupMenu>(m_bottomMenu),
         weakIcon = engine::WeakRef<engine::Sprite>(selectedIcon)](engine::Ref* sender) {
            // The icon and the menu are held weakly because the button owns this callback while
            // the menu holds the button; strong references would form a cycle that keeps them all
            // alive. The jump has no sideways or upward displacement, so the icon lands where it
            // started.
            if (engine::Sprite* jumping = weakIcon.get()) {
                jumping->runAction(engine::EaseIn::create(
                    engine::EaseBounceOut::create(engine::JumpBy::create(
                        kJumpSeconds, engine::Vec2(0.0f, 0.0f), kJumpHeight, 1)),
                    kJumpEaseRate));
            }
            if (GroupMenu* menu = weakMenu.get()) menu->toggleMenuCallback(sender);
        });

    if (tag == kNewsTag) addNewsBadge(button);

    engine::Node* normalImage = button->getNormalImage();
    engine::Node* selectedImage = button->getSelectedImage();
    // With no separate selected image, both icons and both captions go on the normal one, which
    // spares the calls below a null pointer.
    if (!selectedImage) selectedImage = normalImage;
    normalImage->addChild(icon, 1, kIconTag);
    selectedImage->addChild(selectedIcon, 1, kIconTag);

    // Tags start at 1 and the array at 0: tag 4 reads index 3, "Battle". A tag outside 1 to 6
    // would read past the array.
    const std::string text = VtLangHandler::valueForKey(kButtonTextKeys[tag - 1]);
    normalImage->addChild(caption(text, engine::Color3B(100, 100, 100), 1), 3);
    selectedImage->addChild(caption(text, engine::Color3B(255, 255, 255), 2), 3);
}

void MainView::addNewsBadge(engine::Node* item) {
    m_newsCount = storedNewsCount();
    // The second rectangle is the part that stretches. In the 25 by 44 picture it leaves borders
    // of 12 units left and right and 21 above and below, which keep their shape at any size.
    engine::Scale9Sprite* badge =
        engine::Scale9Sprite::create(kBadgeImage, engine::Rect(0.0f, 0.0f, 25.0f, 44.0f),
                                     engine::Rect(12.0f, 21.0f, 1.0f, 2.0f));
    // An empty sprite stands in for a badge picture that cannot be loaded, so the number still has
    // a parent to hang on.
    if (!badge) badge = engine::Scale9Sprite::create();
    badge->setPosition(kBadgePosition);
    // The badge is a child of the button, not of its normal or selected image, so it stays in view
    // when the button changes state.
    item->addChild(badge);
    m_newsBadge = badge;

    m_newsBadgeLabel = engine::Label::create(itoa(m_newsCount), textFont(), kBadgeFontSize);
    m_newsBadgeLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_newsBadgeLabel->setPosition(Common::getCP(badge));
    badge->addChild(m_newsBadgeLabel);
    // Hiding the badge hides its label too, since the label is its child.
    badge->setVisible(m_newsCount != 0);
}

void MainView::bottomMenuCallback(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // The tag is recorded before the page changes, because movePage can reach highlight, which
    // reads it.
    m_nBottomBtnIndex = node->getTag();
    switch (m_nBottomBtnIndex) {
        case kNewsTag:
            movePage(kPageIndexNewsBattle, false, -1, -1);
            return;
        case kMissionsTag:
            movePageMission();
            return;
        case kBattleTag:
            movePage(kPageIndexBattle, false, -1, -1);
            return;
        case kUnitsTag:
            movePage(kPageIndexUnit, false, -1, -1);
            return;
        case kShopTag:
            // The shop does not go through movePage here: its data is asked for first, behind the
            // loading overlay, and movePageShop takes over with the answer.
            loadingStart(true);
            GameData::getInstance()->getShopInfo(bindAlive(this, &MainView::movePageShop));
            return;
        // The home button's tag has no case of its own and lands here, together with any tag not
        // listed.
        default:
            movePage(kPageIndexHome, false, -1, -1);
            return;
    }
}

// A delta other than zero changes the count and writes it back to the store: 5 with -1 becomes 4
// in both. A delta of zero works the other way and takes over the store's value, redrawing only
// when it differs from the one shown.
void MainView::renderNewsCountBadge(int delta) {
    if (delta != 0) {
        m_newsCount += delta;
        storeNewsCount(m_newsCount);
        showNewsCount();
    } else {
        const int stored = storedNewsCount();
        if (stored == m_newsCount) return;
        m_newsCount = stored;
        showNewsCount();
    }
}

void MainView::showNewsCount() {
    if (m_newsBadgeLabel) m_newsBadgeLabel->setString(itoa(m_newsCount));
    if (engine::Scale9Sprite* badge = m_newsBadge.get()) badge->setVisible(m_newsCount != 0);
}

void MainView::showMenu() {
    GameData::playEffect(kClickSound);
    // Used both for plain closing and as the first step of a page choice, so that the menu is gone
    // before movePage starts to change the screen.
    auto closeMenu = [this] {
        if (engine::LayerColor* popup = m_menuPopup.get()) popup->removeFromParent();
        m_menuPopup = nullptr;
    };
    HomeMenuPopup* popup = HomeMenuPopup::create(
        static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight),
        [this, closeMenu](int page) {
            closeMenu();
            movePage(page, false, -1, -1);
        },
        closeMenu);
    if (!popup) return;
    m_canvas->addChild(popup, kPopupZOrder);
    m_menuPopup = popup;
}
