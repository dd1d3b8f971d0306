/*
 * Draws the home screen from the user document and keeps it moving. renderInit lays out the parts
 * once, measuring from the layer's height, which is fixed beforehand; scheduled methods then feed
 * both tickers from the document and send clouds that have crossed the screen round again. Most
 * buttons carry their target page as the node's tag, and clickMenu reads it back to move the main
 * scene there. m_menu has to exist before the card and the page buttons are built, because some of
 * their items go into it. Entering the screen opens either the tutorial or the banner.
 */
#include "economy/HomeLayer.h"

#include <array>
#include <string>

#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "core/VtLibHandler.h"
#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "popups/TutorialPopup.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/TextLabel.h"

namespace {

// The scroll view's height in the normal layout, for a home screen made without a main scene.
constexpr float kBarsHeight = 296.0f;
constexpr const char* kNameFont = "fonts/OrbitronNanum-Black.ttf";
constexpr const char* kClipboardLabel = "AllianceCode";
// The top ticker: a notice slides in from beyond the right edge until its name starts at x 40,
// holds, and slides out to the left.
constexpr float kTopLineStartX = 675.0f;
constexpr float kTopLineY = 20.0f;
constexpr float kTickerSlide = 1.5f;
constexpr float kTickerHold = 2.0f;
// The bottom ticker: a line enters at y -3, steps to 19 and 41, and leaves at 63.
constexpr float kBotLineX = 40.0f;
constexpr float kBotLineEntry = -3.0f;
constexpr float kBotLineStep = 22.0f;
// Visible from y 5 to 57: the places at 19 and 41 lie inside, while the centres of a line entering
// at -3 or leaving at 63 lie outside.
constexpr engine::Rect kBotLineClip{0.0f, 5.0f, 640.0f, 52.0f};

// The eight page buttons, two rows of four; Menu opens the home menu instead of a page.
struct PageButton {
    const char* image;
    const char* caption;
    // Becomes the button's tag, which clickMenu takes as the page to open.
    int page;
    // The notification member that puts a running-event badge on the button, or null.
    const char* badge;
};
// Not a page: the loop compares against it to give the button a handler that opens the menu and
// does not read the tag.
constexpr int kMenuButton = -1;
constexpr std::array<float, 4> kColumns = {127.0f, 256.0f, 386.0f, 515.0f};
// The order decides the place: entry i stands in column i % 4, the first four in the upper row.
// Entry 5, the guild war, is thus the second of the lower row.
constexpr std::array<PageButton, 8> kPageButtons = {{
    {"image/home/main_btn_profile.png", "Profile", kPageIndexProfile, nullptr},
    {"image/home/main_btn_alliance.png", "Alliance", kPageIndexAllianceInvite, nullptr},
    {"image/home/main_btn_boss.png", "BossBattle", kPageIndexBossWorldList, "boss_battle"},
    {"image/home/main_btn_team.png", "TeamBattle", kPageIndexTeamBattle, "team_battle"},
    {"image/home/main_btn_guild.png", "Guild", kPageIndexGuildMain, nullptr},
    {"image/home/main_btn_guild_war.png", "GuildWar", kPageIndexGuildWar, "guild_war"},
    {"image/home/main_btn_build.png", "Building", kPageIndexBuilding, nullptr},
    {"image/home/main_btn_menu.png", "Menu", kMenuButton, nullptr},
}};

// The result is a reference into the document, good only until that document is changed, so
// callers here use it at once or within one method.
const rapidjson::Value& member(const rapidjson::Value& object, const char* name) {
    return GameData::getSubDictionary_json(object, name);
}

const rapidjson::Value& userDocument() {
    return GameData::getInstance()->m_userDoc;
}

// The trophy count as sent: a text shown as it stands, a number by its decimal digits (a server
// may send either form); anything else shows nothing.
std::string trophyText(const rapidjson::Value& info) {
    // The text is copied with its stored length, so it comes out exactly as it was sent.
    const rapidjson::Value& trophy = member(info, "trophy");
    if (trophy.IsString()) return std::string(trophy.GetString(), trophy.GetStringLength());
    if (trophy.IsNumber()) return std::to_string(getInt64(trophy));
    return {};
}

// An array member of the user document that holds at least one entry, or null.
const rapidjson::Value* filledArray(const char* name) {
    // A caller that gets a pointer can count on index 0 being there, which the tickers rely on
    // when they wrap round.
    const rapidjson::Value& list = member(userDocument(), name);
    return list.IsArray() && !list.Empty() ? &list : nullptr;
}

// The home screen fills the visible area and does not scroll past it. Without a main scene, a
// canvas 1136 high gives 1136 - 296 = 840.
float scrollViewHeight() {
    if (MainView* mainView = MainView::runningMainView()) {
        return mainView->getScrollView()->getViewSize().height;
    }
    return GameData::getInstance()->m_canvasHeight - kBarsHeight;
}

// The outline width sets the weight: callers put a black copy of 2.0 under a copy of 0.5 to get a
// shadowed caption.
engine::Label* boldLabel(const std::string& content, const std::string& font, float size,
                         engine::Color3B colour, float outline) {
    engine::Label* label = TextLabel::create(content, font, size, colour);
    CommonLayer::bold(label, outline);
    return label;
}

// The code in groups of three, three and four characters, as it is read out.
std::string groupedCode(const std::string& code) {
    const auto part = [&code](size_t from, size_t count) {
        // substr throws when the start lies beyond the end, so a short code must be caught here.
        return from < code.size() ? code.substr(from, count) : std::string();
    };
    // "1234567890" becomes "123 456 7890". A shorter code keeps the blanks, "ABCDE" giving "ABC DE
    // " with one at the end, and characters after the tenth are not shown.
    return part(0, 3) + " " + part(3, 3) + " " + part(6, 4);
}

// A fresh draw of the engine's random source, reduced to [0, modulus).
float randomBelow(uint32_t modulus) {
    // Whole numbers only: a modulus of 1000 gives 0 to 999. The modulus must not be 0, as the
    // remainder would be undefined.
    return static_cast<float>(engine::Random::instance().next() % modulus);
}

}  // namespace

// Initialising can fail and a constructor has no way to return that, so initScreen reports it and
// the helper decides whether the screen is handed out. The caller gets no ownership and must add
// the screen to a parent to keep it.
HomeLayer* HomeLayer::create() {
    auto* screen = new HomeLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool HomeLayer::initScreen() {
    // The size has to be set before renderInit, since the rows take their y from getContentSize.
    // The alpha of 0 lets the main background show through.
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, scrollViewHeight())) {
        return false;
    }
    renderInit();
    return true;
}

void HomeLayer::renderInit() {
    if (MainView* mainView = MainView::runningMainView()) {
        mainView->setMainBG(1);
        mainView->refresh_pTopUserInfoLayer();
    }
    // Reset before the rows are built, because addTopTicker already draws a notice and moves its
    // index on.
    m_bannerIndex = 0;
    m_topLineIndex = 0;
    addTopBar();
    addTopTicker();
    addWorldChatBar();
    addBottomTicker();
    addLeader();
    // Made ahead of addCard: the guild item there and the Profile item later are added to it
    // through addMenuItem, which does not check for null.
    m_menu = engine::Menu::create();
    addCard();
    addClouds();
    addArenaButton();
    addTrophyAndGemButtons();
    addPageButtons();
    // At the origin the items' coordinates equal those of the screen, so menu items and widget
    // buttons can be placed by the same figures.
    m_menu->setPosition(0.0f, 0.0f);
    addChild(m_menu);
}

// --- Rows ---------------------------------------------------------------------------------------

void HomeLayer::addTopBar() {
    engine::Sprite* bar = spriteOrPlaceholder("image/home/text_bar.png");
    bar->setFlippedY(true);
    // Measured from the top edge, so the bar stays there whatever the height of the scroll view;
    // the flip turns the picture of the chat bar upside down.
    bar->setPosition(320.0f, getContentSize().height - 9.0f);
    addChild(bar);
}

void HomeLayer::addTopTicker() {
    m_topLineLayer = engine::LayerColor::create(ColorRole::kClear, 640.0f, 45.0f);
    m_topLineLayer->setPosition(0.0f, getContentSize().height - 35.0f);
    addChild(m_topLineLayer);
    // Called once by hand so that the bar is filled at once; the schedule brings the next notice
    // only after an interval. The argument, the elapsed time, is not used.
    renderTopLineNotice(0.0f);
    schedule(&HomeLayer::renderTopLineNotice, kTickerInterval);
}

void HomeLayer::addWorldChatBar() {
    engine::Button* bar = engine::Button::create("image/home/text_bar.png");
    if (!bar) return;
    // A zoom of 0 keeps the wide bar from changing size while pressed.
    bar->setZoomScale(0.0f);
    // Half the height plus 12 puts the bar's lower edge at y 12, whatever the picture's height.
    bar->setPosition(320.0f, bar->getContentSize().height / 2.0f + 12.0f);
    bar->addClickEventListener([](engine::Ref*) {
        if (MainView* mainView = MainView::runningMainView()) {
            mainView->movePage(kPageIndexWorldMsg, false, -1, -1);
        }
    });
    addChild(bar);
}

void HomeLayer::addBottomTicker() {
    // The lines go into a layer inside the clip, not onto the screen itself; otherwise they would
    // be seen sliding in and out beyond the bar.
    auto* clip = engine::ClippingRectangleNode::create(kBotLineClip);
    clip->setPosition(0.0f, 0.0f);
    addChild(clip);
    m_botLineLayer = engine::LayerColor::create(ColorRole::kClear, 640.0f, 52.0f);
    m_botLineLayer->setPosition(0.0f, 0.0f);
    clip->addChild(m_botLineLayer);
    // The first two lines fill the bar at once; the third enters from below.
    m_botLineStarted = false;
    // The index has to be 0 here, since the first two calls work out their height from it.
    m_botLineIndex = 0;
    renderBotLineNotice(0.0f);
    renderBotLineNotice(0.0f);
    // Set before the third call, so that this line and those of the schedule start at the entry
    // point.
    m_botLineStarted = true;
    renderBotLineNotice(0.0f);
    schedule(&HomeLayer::renderBotLineNotice, kTickerInterval);
}

void HomeLayer::addLeader() {
    const int nation = getInt(member(GameData::getInstance()->userInfo(), "nation_id"));
    // The nation picks the picture, padded to two digits: nation 3 gives "leader_03.png".
    m_leaderSprite =
        spriteOrPlaceholder(EncryptUtil::string_format("image/leader/leader_%02d.png", nation));
    m_leaderSprite->setPosition(420.0f, getContentSize().height / 2.0f + 141.0f);
    addChild(m_leaderSprite);
    // Added after the leader at the same depth, so it is drawn over the leader. It hangs from its
    // upper left corner, and its height only affects how far down it reaches.
    engine::Sprite* pillar = spriteOrPlaceholder("image/home/center_pillar.png");
    pillar->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    pillar->setPosition(0.0f, getContentSize().height / 2.0f - 34.0f);
    addChild(pillar);
}

void HomeLayer::addCard() {
    // The labels and icons below are the card's children and are placed from its lower left
    // corner, so moving the card takes them along.
    engine::Sprite* card = spriteOrPlaceholder("image/home/center_info_bg.png");
    card->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    card->setPosition(30.0f, getContentSize().height - 190.0f);
    addChild(card);

    engine::Label* name =
        boldLabel(GameData::getString_json(GameData::getInstance()->userInfo(), "user_name"),
                  kNameFont, 25.0f, ColorRole::kHint, 0.5f);
    name->setPosition(110.0f, 105.0f);
    card->addChild(name);
    engine::Sprite* trophyIcon = spriteOrPlaceholder("image/common/icon_trophy.png");
    trophyIcon->setPosition(80.0f, 68.0f);
    trophyIcon->setScale(0.9f);
    card->addChild(trophyIcon);
    engine::Label* trophy = boldLabel(trophyText(GameData::getInstance()->userInfo()), kNumberFont,
                                      25.0f, engine::Color3B::WHITE, 0.5f);
    // Anchored at its left, so a longer number grows away from the trophy icon and not over it.
    trophy->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    trophy->setPosition(110.0f, 68.0f);
    card->addChild(trophy);

    addClanPart(card);
    addUserCode(card);
}

void HomeLayer::addClanPart(engine::Node* card) {
    const rapidjson::Value& clan = member(userDocument(), "g_clan_info");
    std::string cardText;
    // A null clan means the player has no guild: the card then offers an item leading to the guild
    // search. Otherwise the guild's symbol leads to its own page. The label under both is made
    // once, after the branches.
    if (clan.IsNull()) {
        engine::MenuItemSprite* join =
            addMenuItem("image/home/center_info_btn.png", kPageIndexGuildSearch);
        join->setPosition(135.0f, getContentSize().height - 122.0f);
        const engine::Vec2 centre = Common::getCP(join);
        // A black copy with a wide outline lies beneath the white caption at the same centre, to
        // keep it readable on the picture.
        engine::Label* shadow = boldLabel(VtLangHandler::valueForKey("Join Guild"), textFont(),
                                          20.0f, engine::Color3B::BLACK, 2.0f);
        shadow->setPosition(centre);
        join->addChild(shadow);
        engine::Label* caption = boldLabel(VtLangHandler::valueForKey("Join Guild"), textFont(),
                                           20.0f, engine::Color3B::WHITE, 0.5f);
        caption->setPosition(centre);
        join->addChild(caption);
        cardText = VtLangHandler::valueForKey("No Guild");
    } else {
        const int logo = getInt(member(clan, "clan_logo"));
        engine::MenuItemSprite* symbol = addMenuItem(
            EncryptUtil::string_format("image/symbol/symbol_%02d.png", logo), kPageIndexGuildMain);
        // The symbol belongs to m_menu, not to the card, so it is placed from the card's box in
        // screen coordinates: the card's left edge at 30 puts it at x 140. This needs the card to
        // be positioned already and the menu to lie at the origin.
        const engine::Rect box = card->getBoundingBox();
        symbol->setPosition(box.getMinX() + 110.0f, box.getMinY() + 210.0f);
        cardText = GameData::getString_json(clan, "clan_name");
    }
    engine::Label* label = boldLabel(cardText, textFont(), 22.0f, engine::Color3B::WHITE, 0.5f);
    label->setPosition(110.0f, 145.0f);
    card->addChild(label);
}

// The grouping is for reading only; copyCode takes the code from the document again, without the
// blanks.
void HomeLayer::addUserCode(engine::Node* card) {
    const std::string code =
        GameData::getString_json(GameData::getInstance()->userInfo(), "user_code");
    engine::Label* label =
        boldLabel(groupedCode(code), kNumberFont, 18.0f, engine::Color3B::WHITE, 0.5f);
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    label->setPosition(92.0f, 30.0f);
    card->addChild(label);
    // The callback holds a plain pointer to this screen. The button is a descendant of the screen,
    // so it normally goes when the screen does.
    CommonButton* copy = CommonButton::create(
        VtLangHandler::valueForKey("Copy"), [this](engine::Ref*) { copyCode(); }, 25, 0);
    if (!copy) return;
    copy->setPosition(155.0f, 0.0f);
    copy->setScale(0.35f);
    copy->setOpacity(220);
    card->addChild(copy);
}

void HomeLayer::addClouds() {
    for (int i = 1; i <= kCloudCount; ++i) {
        engine::Sprite* cloud =
            spriteOrPlaceholder(EncryptUtil::string_format("image/home/st_cloud_%d.png", i));
        // Depth -1 puts the clouds behind the other parts, although they are added after many of
        // them.
        addChild(cloud, -1);
        // The first start lies between x -499 and 500, so some clouds may be in view as soon as
        // the screen opens.
        launchCloud(cloud, 500.0f - randomBelow(1000));
        // The list holds bare pointers; the clouds stay valid because they are children of the
        // screen and are reused, not removed, when they have crossed it.
        m_cloudList.push_back(cloud);
    }
    schedule(&HomeLayer::renderCloud, kCloudInterval);
}

// The height is drawn anew for each crossing, from 200 to 799, and the time from 10 to 29 seconds.
// Speed follows from both draws: a start at x 0 with 20 seconds moves 50 units a second. The end
// at x 1000 is the value renderCloud waits for, so the two must be changed together.
void HomeLayer::launchCloud(engine::Sprite* cloud, float x) {
    const float y = 200.0f + randomBelow(600);
    cloud->setPosition(x, y);
    cloud->runAction(engine::MoveTo::create(10.0f + randomBelow(20), engine::Vec2(1000.0f, y)));
}

// Chance picks one of two pictures; the action is the same. The handler does not read the tag, so
// the button has none to give.
void HomeLayer::addArenaButton() {
    const bool even = engine::Random::instance().next() % 2 == 0;
    addWidgetButton(even ? "image/home/btn_arena1_1.png" : "image/home/btn_arena2_1.png", 560.0f,
                    getContentSize().height / 2.0f + 47.0f, -0.1f, engine::Node::kInvalidTag, 0,
                    [this](engine::Ref* sender) { openArenaComing(sender); });
}

void HomeLayer::addTrophyAndGemButtons() {
    const float h = getContentSize().height;
    // One handler serves both buttons, since the tag given to each of them names its page.
    const auto click = [this](engine::Ref* sender) { clickMenu(sender); };
    addWidgetButton("image/home/btn_trophy.png", 568.0f, h - 102.0f, -0.1f, kPageIndexGuildRanking,
                    1, click);
    if (engine::Button* gem = addWidgetButton("image/home/btn_gem.png", 568.0f, h - 182.0f, -0.1f,
                                              kPageIndexWonder, 1, click)) {
        addGemCount(gem);
    }
}

void HomeLayer::addGemCount(engine::Button* gem) {
    // The count comes from two nested members of the user's info, wonder_effect and then CASH.
    const int cash =
        getInt(member(member(GameData::getInstance()->userInfo(), "wonder_effect"), "CASH"));
    engine::Label* count =
        boldLabel(std::to_string(cash), kNumberFont, 24.0f, engine::Color3B::WHITE, 0.5f);
    count->setHorizontalAlignment(engine::TextHAlignment::Left);
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(
        "image/common/bnt_box01.png", engine::Rect(0, 0, 25, 44), engine::Rect(12, 21, 1, 2));
    if (!box) return;
    // The box follows the width of the number, so the label has to be made first: a label 24 wide
    // gives a box 34 wide. The nine-part picture lets it stretch without distorting the corners.
    box->setContentSize(
        engine::Size(count->getContentSize().width * count->getScale() + 10.0f, 44.0f));
    count->setPosition(box->getContentSize().width / 2.0f + 1.0f, 25.0f);
    box->addChild(count);
    box->setPosition(60.0f, 60.0f);
    // A count below 1 hides the box but leaves it in place as a child of the button.
    box->setVisible(cash > 0);
    gem->addChild(box);
}

void HomeLayer::addPageButtons() {
    const float h = getContentSize().height;
    const rapidjson::Value& notification = member(userDocument(), "notification");
    const bool english = VtLibHandler::getDeviceLanguage() == 0;
    for (size_t i = 0; i < kPageButtons.size(); ++i) {
        const PageButton& row = kPageButtons[i];
        const float x = kColumns[i % kColumns.size()];
        // With a height of 840 the upper row stands at 420 - 116 = 304 and the lower at 420 - 246
        // = 174.
        const float y = i < kColumns.size() ? h / 2.0f - 116.0f : h / 2.0f - 246.0f;
        const std::string caption = VtLangHandler::valueForKey(row.caption);
        engine::Node* button = nullptr;
        // Profile alone is a menu item here, with a shadowed caption. The continue skips the
        // widget part, so a badge or count added below would not reach it.
        if (row.page == kPageIndexProfile) {
            engine::MenuItemSprite* item = addMenuItem(row.image, row.page);
            item->setPosition(x, y);
            engine::Label* shadow =
                boldLabel(caption, textFont(), 20.0f, engine::Color3B::BLACK, 2.0f);
            shadow->setPosition(67.0f, 26.0f);
            item->addChild(shadow);
            engine::Label* front = boldLabel(caption, textFont(), 20.0f, ColorRole::kCaption, 0.5f);
            front->setPosition(67.0f, 26.0f);
            item->addChild(front);
            continue;
        }
        // The two lambdas have different types, so one is wrapped in std::function to give the
        // conditional a common type.
        const auto onClick = row.page == kMenuButton
                                 ? std::function<void(engine::Ref*)>([](engine::Ref*) {
                                       if (MainView* view = MainView::runningMainView()) {
                                           view->showMenu();
                                       }
                                   })
                                 : [this](engine::Ref* sender) { clickMenu(sender); };
        button = addWidgetButton(row.image, x, y, -0.05f, row.page, 0, onClick);
        if (!button) continue;
        // The team battle caption is set smaller for this language only; the other captions keep
        // 20.
        const bool small = row.page == kPageIndexTeamBattle && english;
        engine::Label* label =
            TextLabel::create(caption, textFont(), small ? 16.0f : 20.0f, ColorRole::kCaption);
        label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
        label->setPosition(67.0f, 26.0f);
        button->addChild(label);
        // The alliance button also shows the number of friends, 20 above its caption.
        if (row.page == kPageIndexAllianceInvite) {
            engine::Label* friends = TextLabel::create(
                std::to_string(getInt(member(GameData::getInstance()->userInfo(), "friend_count"))),
                kNumberFont, 20.0f, engine::Color3B::WHITE);
            friends->setHorizontalAlignment(engine::TextHAlignment::Left);
            friends->setPosition(67.0f, 46.0f);
            button->addChild(friends);
        }
        // The name is tested first, because a row without a badge has a null pointer that must not
        // be used for a lookup. A value of 1 or more shows the badge.
        if (row.badge && getInt(member(notification, row.badge)) >= 1) {
            engine::Sprite* badge = spriteOrPlaceholder("image/home/ing_en.png");
            const engine::Size size = button->getContentSize();
            badge->setPosition(size.width / 2.0f, size.height - 22.0f);
            button->addChild(badge);
        }
    }
}

// Tag and depth are neighbouring ints, so swapping them compiles without complaint and sends a
// click to the wrong page. Null comes back when no button could be made, and a caller that adds
// children must check for it.
engine::Button* HomeLayer::addWidgetButton(const std::string& image, float x, float y, float zoom,
                                           int tag, int z,
                                           std::function<void(engine::Ref*)> onClick) {
    engine::Button* button = engine::Button::create(image);
    if (!button) return nullptr;
    button->setZoomScale(zoom);
    button->setPosition(x, y);
    button->setTag(tag);
    button->addClickEventListener(std::move(onClick));
    addChild(button, z);
    return button;
}

engine::MenuItemSprite* HomeLayer::addMenuItem(const std::string& image, int tag) {
    // Two sprites are made from the same picture, one per state, as a node can have only one
    // parent. The look of a press comes from setButtonSmallEffect.
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(spriteOrPlaceholder(image), spriteOrPlaceholder(image),
                                       [this](engine::Ref* sender) { clickMenu(sender); });
    CommonLayer::setButtonSmallEffect(item);
    item->setTag(tag);
    m_menu->addChild(item, 1);
    return item;
}

// --- Buttons ------------------------------------------------------------------------------------

void HomeLayer::clickMenu(engine::Ref* sender) {
    GameData::playEffect(CommonButton::kClickSound);
    // Menu items and widget buttons both arrive as a plain Ref; the cast to Node gives access to
    // the tag, and a sender that is no node does nothing beyond the sound.
    auto* node = dynamic_cast<engine::Node*>(sender);
    MainView* mainView = MainView::runningMainView();
    if (node && mainView) mainView->movePage(node->getTag(), false, -1, -1);
}

void HomeLayer::copyCode() {
    VtLibHandler::copyToClipboard(
        kClipboardLabel,
        GameData::getString_json(GameData::getInstance()->userInfo(), "user_code"));
    if (MainView* mainView = MainView::runningMainView()) {
        // Code 0 is what the answers use for success, so the message appears as a notice and not
        // as a failure.
        mainView->renderCommonResult(0, VtLangHandler::valueForKey("copied"));
    }
}

void HomeLayer::openArenaComing(engine::Ref*) {
    // The code is copied before the question is shown, so it is on the clipboard even when the
    // player declines.
    VtLibHandler::copyToClipboard(
        kClipboardLabel,
        GameData::getString_json(GameData::getInstance()->userInfo(), "user_code"));
    // The callback captures nothing of this screen, so it can still run after the screen has been
    // removed.
    MainView::showConfirm(
        VtLangHandler::valueForKey("go_review"), VtLangHandler::valueForKey("go_review_arena"), [] {
            GameData::setReviewWritten(true);
            // The link comes from the server check; the engine opens only a well-formed web
            // address.
            engine::Application::instance().openURL(GameData::getInstance()->m_serverCheckLink);
        });
}

// --- Schedules ----------------------------------------------------------------------------------

void HomeLayer::renderTopLineNotice(float) {
    const rapidjson::Value* notices = filledArray("top_line_notice");
    // No notices is no error: the schedule goes on, and a later tick finds them once the document
    // holds some.
    if (!notices) return;
    // The list is read afresh at each tick and may have become shorter: an index of 5 with 3
    // notices left starts again at 0. This also closes the round after the last notice.
    if (m_topLineIndex >= static_cast<int>(notices->Size())) m_topLineIndex = 0;
    const rapidjson::Value& notice = (*notices)[static_cast<rapidjson::SizeType>(m_topLineIndex)];
    engine::Label* name = TextLabel::create(GameData::getString_json(notice, "user_name"),
                                            kNameFont, 18.0f, ColorRole::kHighlight);
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    name->setPosition(kTopLineStartX, kTopLineY);
    m_topLineLayer->addChild(name);
    const std::string contents = GameData::getString_json(notice, "contents");
    const engine::Color3B colour = GameData::getGradeColor(getInt(member(notice, "grade")));
    engine::Label* body = TextLabel::create(contents, textFont(), 18.0f, colour);
    body->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    body->setPosition(name->getContentSize().width + 10.0f, 0.0f);
    // The text hangs on the name, so one action moves both, and removing the name removes the text
    // with it.
    name->addChild(body);
    // Drawn twice over itself, for weight.
    engine::Label* overlay = TextLabel::create(contents, textFont(), 18.0f, colour);
    // This label is placed by its centre on the centre of the one beneath, so that the two cover
    // each other exactly.
    overlay->setPosition(Common::getCP(body));
    body->addChild(overlay);
    // The notice moves by -635 from x 675 to 40, waits, then goes to -600 and removes itself.
    // Without that last step a label would be left behind at each tick.
    name->runAction(engine::Sequence::create(
        engine::MoveBy::create(kTickerSlide, engine::Vec2(40.0f - kTopLineStartX, 0.0f)),
        engine::Delay::create(kTickerHold),
        engine::MoveBy::create(kTickerSlide, engine::Vec2(-640.0f, 0.0f)),
        engine::RemoveSelf::create()));
    ++m_topLineIndex;
}

void HomeLayer::renderBotLineNotice(float) {
    const rapidjson::Value* messages = filledArray("world_msg");
    if (!messages) return;
    if (m_botLineIndex >= static_cast<int>(messages->Size())) m_botLineIndex = 0;
    const rapidjson::Value& message = (*messages)[static_cast<rapidjson::SizeType>(m_botLineIndex)];
    engine::Label* name = TextLabel::create(GameData::getString_json(message, "user_name"),
                                            kNameFont, 18.0f, ColorRole::kHighlight);
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // While the bar is being filled, index 0 gives 2 x 22 - 3 = 41 and index 1 gives 22 - 3 = 19,
    // the places two earlier lines would have reached. After that a line starts at -3.
    const float y = m_botLineStarted
                        ? kBotLineEntry
                        : static_cast<float>(2 - m_botLineIndex) * kBotLineStep + kBotLineEntry;
    name->setPosition(kBotLineX, y);
    m_botLineLayer->addChild(name);
    engine::Label* body = TextLabel::create(GameData::getString_json(message, "contents"),
                                            textFont(), 18.0f, engine::Color3B::WHITE);
    body->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    body->setPosition(name->getContentSize().width + 10.0f, 0.0f);
    name->addChild(body);
    const engine::Vec2 step(0.0f, kBotLineStep);
    name->runAction(engine::Sequence::create(
        engine::MoveBy::create(kTickerSlide, step), engine::Delay::create(kTickerHold),
        engine::MoveBy::create(kTickerSlide, step), engine::Delay::create(kTickerHold),
        engine::MoveBy::create(kTickerSlide, step), engine::RemoveSelf::create()));
    ++m_botLineIndex;
}

void HomeLayer::renderCloud(float) {
    for (engine::Sprite* cloud : m_cloudList) {
        // MoveTo ends at exactly 1000, so by now the old movement is over and the new one does not
        // compete with it. The restart lies between x -500 and -1499, beyond the left edge, so the
        // jump is not seen and the clouds return at uneven times.
        if (cloud->getPositionX() >= 1000.0f) launchCloud(cloud, -500.0f - randomBelow(1000));
    }
}

// --- Entering -----------------------------------------------------------------------------------

void HomeLayer::onEnter() {
    // The base class goes first, so the node has been entered before a popup is opened over it.
    CommonLayer::onEnter();
    if (getInt(member(GameData::getInstance()->userInfo(), "tutorial_step")) == kTutorialStep) {
        engine::Log::print("tutorial end");
        TutorialPopup::showOnMainScene(kTutorialStep);
        // Returning here keeps the banner from opening together with the tutorial.
        return;
    }
    openBanner();
}
