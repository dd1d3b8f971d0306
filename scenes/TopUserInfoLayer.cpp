/*
 * Builds the bar's node tree once and afterwards only rewrites its texts, pictures and sizes from
 * the player's record. init() runs the add functions, and later ones take positions from labels
 * made by earlier ones, so their order matters. Two paths then keep the bar current: refresh()
 * when the caller has new data, and the one-second tick that init() schedules as its last step.
 * The fields m_nExp and m_nNationId and the rank icon's tag remember what is on show, so that
 * unchanged values cost no redraw. Taps go out through MainView::runningMainView(), which is asked
 * at the moment of the tap and may give null.
 */
#include "scenes/TopUserInfoLayer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "core/VtLibHandler.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/TopUserInfoValues.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {
// Below this tutorial step the back button and the page areas ignore taps. A missing tutorial_step
// reads as -1 and so blocks them too.
constexpr int kTutorialDoneStep = 4;
constexpr int kKoreanLanguage = 7;
constexpr int kBackButtonTag = 0;
constexpr int kProfileButtonTag = 29;

// Page numbers for MainView::movePage(). The profile button's tag is also 29 but is not used as a
// page here: that button opens the skill-point popup.
constexpr int kProfilePage = 29;
constexpr int kBankPage = 26;
constexpr int kHospitalPage = 28;
constexpr int kShopItemPage = 44;

constexpr float kGaugeFontSize = 16.0f;
constexpr float kClockY = 50.0f;
constexpr float kBadgeHeight = 44.0f;

// The pattern must hold exactly one int conversion. The result is cut at 63 characters;
// "image/flag/flag_s_%02d.png" with 7 gives "image/flag/flag_s_07.png".
std::string formatted(const char* pattern, int number) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// The label comes back without a parent, so the caller has to add it to a node. The colour is made
// fully opaque with alpha 255.
engine::Label* makeLabel(const std::string& text, const std::string& font, float size,
                         engine::Vec2 anchor, engine::Vec2 position, engine::TextHAlignment align,
                         engine::Color3B colour) {
    engine::Label* label = engine::Label::create(text, font, size);
    label->setHorizontalAlignment(align);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setTextColor(engine::Color4B(colour, 255));
    return label;
}

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kTopRight{1.0f, 1.0f};

}  // namespace

// The result is null when init() fails, hence the test before the size is set. The bar's own size
// arrives after init(), so code in the add functions must not count on it.
TopUserInfoLayer* TopUserInfoLayer::create(engine::Node* parent) {
    auto* bar = new TopUserInfoLayer;
    bar->m_pParentNode = parent;
    bar = engine::autoreleaseIfInitialized(bar, bar->init());
    if (bar) bar->setContentSize(engine::Size(kWidth, kHeight));
    return bar;
}

// addClocks() reads the x positions of the gauge labels and the coin label, so it must follow
// addAmounts() and addGauges(). renderExp() writes into what addExperience() made.
bool TopUserInfoLayer::init() {
    if (!Layer::init()) return false;
    addHeader();
    addMenuButtons();
    addNation();
    addLevelAndRank();
    addAmounts();
    addGauges();
    addClocks();
    addExperience();
    renderExp();
    // Scheduled last because the tick writes to the labels without testing them for null.
    schedule(&TopUserInfoLayer::mainTimer, 1.0f);
    return true;
}

// Both pictures are anchored at their lower left corner, so the positions are corners, not
// centres; the info strip starts 28 units below the bar's origin.
void TopUserInfoLayer::addHeader() {
    engine::Sprite* header = spriteOrPlaceholder("image/home/header.png");
    header->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    header->setPosition(0.0f, 98.0f);
    addChild(header);

    engine::Sprite* strip = spriteOrPlaceholder("image/home/header_info.png");
    strip->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    strip->setPosition(1.0f, -28.0f);
    addChild(strip);
}

void TopUserInfoLayer::addMenuButtons() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);

    const std::string backImage = "image/home/bt_top_back.png";
    engine::MenuItemSprite* back = engine::MenuItemImage::create(backImage, backImage);
    // Without the button image a placeholder sprite takes its place, so the item exists for the
    // callback, position and effect that follow. The profile button does the same.
    if (!back) back = engine::MenuItemSprite::create(spriteOrPlaceholder(backImage), nullptr);
    // Captures nothing: the main view is looked up at the tap, and without one the tap does
    // nothing.
    back->setCallback([](engine::Ref*) {
        MainView* mainView = MainView::runningMainView();
        if (mainView && TopUserInfoValues::info("tutorial_step") >= kTutorialDoneStep) {
            mainView->historyBack(-1);
        }
    });
    back->setPosition(75.0f, 125.0f);
    menu->addChild(back, 1, kBackButtonTag);
    m_pBackButton = back;
    CommonLayer::setButtonSmallEffect(back);

    const std::string profileImage = "image/home/bt_top_profile.png";
    engine::MenuItemSprite* profile = engine::MenuItemImage::create(profileImage, profileImage);
    if (!profile) {
        profile = engine::MenuItemSprite::create(spriteOrPlaceholder(profileImage), nullptr);
    }
    // Unlike the back button, this one has no tutorial check.
    profile->setCallback([](engine::Ref*) {
        if (MainView* mainView = MainView::runningMainView()) mainView->showSkillPoint();
    });
    profile->setPosition(565.0f, 125.0f);
    menu->addChild(profile, 1, kProfileButtonTag);
    CommonLayer::setButtonSmallEffect(profile);

    addSkillPointBadge(profile);
}

// The label is a child of the box and the box a child of the profile button, so the badge moves
// with the button.
void TopUserInfoLayer::addSkillPointBadge(engine::Node* profileButton) {
    const int points = TopUserInfoValues::info("skill_point");
    m_pSkillPointLabel = makeLabel(itoa(points), kNumberFont, 24.0f, kCentre, engine::Vec2(),
                                   engine::TextHAlignment::Left, engine::Color3B::WHITE);
    CommonLayer::bold(m_pSkillPointLabel, 0.5f);

    // The picture is 25 by 44 and only the 1 by 2 patch at (12, 21) stretches. That leaves 12
    // units left and right (25 - 12 - 1) and 21 above and below (44 - 21 - 2), so the corners keep
    // their shape at any width.
    m_pSkillPointBox = engine::Scale9Sprite::create("image/common/bnt_box01.png",
                                                    engine::Rect(0.0f, 0.0f, 25.0f, 44.0f),
                                                    engine::Rect(12.0f, 21.0f, 1.0f, 2.0f));
    // An empty box stands in when the picture cannot be loaded, since the badge code uses the box
    // without a null test.
    if (!m_pSkillPointBox) m_pSkillPointBox = engine::Scale9Sprite::create();
    m_pSkillPointBox->setPosition(30.0f, 33.0f);
    m_pSkillPointBox->addChild(m_pSkillPointLabel);
    profileButton->addChild(m_pSkillPointBox);
    fitSkillPointBadge();
    // Hidden at 0 and also for a missing figure, which reads as -1.
    m_pSkillPointBox->setVisible(points > 0);
}

// Has to run after every change of the label's text, because the box takes its width from the
// label. A label 14 wide at scale 1 gives a box of 14 + 10 = 24 and a label centre at 24 * 0.5 + 1
// = 13.
void TopUserInfoLayer::fitSkillPointBadge() {
    const float width =
        m_pSkillPointLabel->getContentSize().width * m_pSkillPointLabel->getScale() + 10.0f;
    m_pSkillPointBox->setContentSize(engine::Size(width, kBadgeHeight));
    m_pSkillPointLabel->setPosition(width * 0.5f + 1.0f, 25.0f);
}

void TopUserInfoLayer::addNation() {
    // Remembered so that tickNation() can tell a change and load a new flag only then.
    m_nNationId = nationShown();
    m_pNationFlag = spriteOrPlaceholder(formatted("image/flag/flag_s_%02d.png", m_nNationId));
    m_pNationFlag->setAnchorPoint(kCentre);
    m_pNationFlag->setPosition(321.0f, 135.0f);
    addChild(m_pNationFlag);

    m_pNationName =
        makeLabel(GameData::getNationName(m_nNationId), textFont(), 14.0f, kCentre,
                  engine::Vec2(321.0f, 108.0f), engine::TextHAlignment::Center, ColorRole::kWin);
    addChild(m_pNationName);
}

// The stored rank goes through GameData::getRank() first; the icon file, the icon's tag and the
// name key all use the mapped number. A mapped rank of 3 gives rank_3.png and the key "rank_3".
void TopUserInfoLayer::addLevelAndRank() {
    m_pLevelLabel =
        makeLabel(TopUserInfoValues::levelText(), textFont(), 22.0f, kCentre,
                  engine::Vec2(125.0f, -3.0f), engine::TextHAlignment::Left, ColorRole::kWin);
    addChild(m_pLevelLabel);

    const int rank = GameData::getRank(TopUserInfoValues::info("rank"));
    m_pRankIcon = spriteOrPlaceholder(formatted("image/rank/rank_%d.png", rank));
    m_pRankIcon->setAnchorPoint(kCentre);
    m_pRankIcon->setPosition(35.0f, 6.0f);
    m_pRankIcon->setScale(0.4f);
    // The tag records which rank is on show; showRank() compares against it.
    m_pRankIcon->setTag(rank);
    addChild(m_pRankIcon);

    m_pRankName = makeLabel(VtLangHandler::valueForKey(formatted("rank_%d", rank)), textFont(),
                            15.0f, engine::Vec2(0.0f, 0.5f), engine::Vec2(70.0f, 22.0f),
                            engine::TextHAlignment::Left, ColorRole::kCaption);
    CommonLayer::bold(m_pRankName, 0.5f);
    addChild(m_pRankName);

    addTouchArea(200.0f, 50.0f, 10.0f, 5.0f, kProfilePage);
}

// The three amounts hang from their top right corner at x 615, so a longer number grows to the
// left and the right edges stay in line.
void TopUserInfoLayer::addAmounts() {
    m_pCashLabel =
        makeLabel(TopUserInfoValues::amountText("cash"), kNumberFont, kGaugeFontSize, kTopRight,
                  engine::Vec2(615.0f, 80.0f), engine::TextHAlignment::Right, ColorRole::kCaption);
    addChild(m_pCashLabel);
    m_pOilLabel =
        makeLabel(TopUserInfoValues::amountText("oil"), kNumberFont, kGaugeFontSize, kTopRight,
                  engine::Vec2(615.0f, 48.0f), engine::TextHAlignment::Right, ColorRole::kAmount);
    addChild(m_pOilLabel);
    m_pCoinLabel =
        makeLabel(TopUserInfoValues::coinText(), kNumberFont, kGaugeFontSize, kTopRight,
                  engine::Vec2(615.0f, 18.0f), engine::TextHAlignment::Right, ColorRole::kWin);
    addChild(m_pCoinLabel);
    addTouchArea(180.0f, 45.0f, 550.0f, -2.0f, kBankPage);
}

// The x positions given here are used again by addClocks(), so moving a gauge moves its clock too.
// Health leads to the hospital page, while energy and stamina share the shop page.
void TopUserInfoLayer::addGauges() {
    m_pHealthLabel = makeLabel(TopUserInfoValues::gaugeText("health", "max_health"), kNumberFont,
                               kGaugeFontSize, kCentre, engine::Vec2(108.0f, 64.0f),
                               engine::TextHAlignment::Right, engine::Color3B::WHITE);
    addChild(m_pHealthLabel);
    addTouchArea(135.0f, 50.0f, 93.0f, 54.0f, kHospitalPage);

    m_pEnergyLabel = makeLabel(TopUserInfoValues::gaugeText("energy", "max_energy"), kNumberFont,
                               kGaugeFontSize, kCentre, engine::Vec2(260.0f, 64.0f),
                               engine::TextHAlignment::Right, engine::Color3B::WHITE);
    addChild(m_pEnergyLabel);
    addTouchArea(155.0f, 50.0f, 245.0f, 54.0f, kShopItemPage);

    m_pStaminaLabel = makeLabel(TopUserInfoValues::gaugeText("stamina", "max_stamina"), kNumberFont,
                                kGaugeFontSize, kCentre, engine::Vec2(410.0f, 64.0f),
                                engine::TextHAlignment::Right, engine::Color3B::WHITE);
    addChild(m_pStaminaLabel);
    addTouchArea(135.0f, 50.0f, 395.0f, 54.0f, kShopItemPage);
}

// Each clock starts out with its gauge's caption, the same text the tick shows while the gauge is
// full. A time appears only once the tick has counted.
void TopUserInfoLayer::addClocks() {
    const float clockSize = VtLibHandler::getDeviceLanguage() == kKoreanLanguage ? 14.0f : 13.0f;
    auto clock = [&](const char* captionKey, const engine::Label* gauge) {
        engine::Label* label =
            makeLabel(VtLangHandler::valueForKey(captionKey), kNumberFont, clockSize, kCentre,
                      engine::Vec2(gauge->getPositionX(), kClockY), engine::TextHAlignment::Left,
                      ColorRole::kWin);
        addChild(label);
        return label;
    };
    m_pHealthTime = clock("Health", m_pHealthLabel);
    m_pEnergyTime = clock("Energy", m_pEnergyLabel);
    m_pStaminaTime = clock("Stamina", m_pStaminaLabel);

    // A starting text only; the first tickIncome() replaces both the text and the colour.
    m_pCoinTime = makeLabel("+0 in 00:00", kNumberFont, 13.0f, kTopRight,
                            engine::Vec2(m_pCoinLabel->getPositionX(), -5.0f),
                            engine::TextHAlignment::Left, ColorRole::kHint);
    addChild(m_pCoinTime);
}

// The midpoint at the left edge and a change rate of (1, 0) make the bar fill from left to right
// at full height. Label and bar show no progress until renderExp() runs.
void TopUserInfoLayer::addExperience() {
    m_pExpBar = engine::ProgressTimer::create(spriteOrPlaceholder("image/home/header_bar.png"));
    m_pExpBar->setType(engine::ProgressTimer::Type::Bar);
    m_pExpBar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_pExpBar->setPosition(174.0f, -12.0f);
    m_pExpBar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    m_pExpBar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    addChild(m_pExpBar);

    m_pExpLabel =
        makeLabel("", kNumberFont, 20.0f, engine::Vec2(1.0f, 0.5f), engine::Vec2(442.0f, 21.0f),
                  engine::TextHAlignment::Left, engine::Color3B::WHITE);
    addChild(m_pExpLabel);
}

// An area for taps with no picture or text passed in. The page is copied into the callback, which
// also holds the bar's pointer; the area is a child of that bar.
void TopUserInfoLayer::addTouchArea(float width, float height, float x, float y, int page) {
    CommonButton* area = CommonButton::create(
        engine::Size(width, height), [this, page](engine::Ref*) { clickTopButton(page); }, 0);
    area->setPosition(x, y);
    addChild(area);
}

// The tutorial step is read at each tap, so the areas come alive as soon as the record says the
// tutorial is done, with no rebuild.
void TopUserInfoLayer::clickTopButton(int page) {
    if (TopUserInfoValues::info("tutorial_step") < kTutorialDoneStep) return;
    if (MainView* mainView = MainView::runningMainView()) mainView->movePage(page, true, -1, -1);
}

// Stores the experience it has drawn, which mainTimer() compares with the record. A change of the
// level limits alone does not trigger that check and shows at the next call from refresh().
void TopUserInfoLayer::renderExp() {
    const int exp = TopUserInfoValues::info("exp");
    m_pExpLabel->setString(TopUserInfoValues::experienceText());
    m_pExpBar->setPercentage(static_cast<float>(TopUserInfoValues::experiencePercentage()));
    m_nExp = exp;
}

// Energy, stamina, the clocks and the nation are left to the tick, so they can lag behind a new
// record by up to about a second.
bool TopUserInfoLayer::refresh() {
    m_pLevelLabel->setString(TopUserInfoValues::levelText());
    m_pCoinLabel->setString(TopUserInfoValues::coinText());
    m_pCashLabel->setString(TopUserInfoValues::amountText("cash"));
    m_pOilLabel->setString(TopUserInfoValues::amountText("oil"));
    m_pHealthLabel->setString(TopUserInfoValues::gaugeText("health", "max_health"));

    const int points = TopUserInfoValues::info("skill_point");
    m_pSkillPointLabel->setString(formatted("%d", points));
    // After the new text and before the box is shown, since the old width would not fit a
    // different number of digits.
    fitSkillPointBadge();
    m_pSkillPointBox->setVisible(points > 0);

    showRank();
    renderExp();
    return true;
}

void TopUserInfoLayer::showRank() {
    const int rank = GameData::getRank(TopUserInfoValues::info("rank"));
    // An unchanged rank returns here and spares the texture change and the text lookup.
    if (rank == m_pRankIcon->getTag()) return;
    m_pRankIcon->setTexture(formatted("image/rank/rank_%d.png", rank));
    m_pRankIcon->setTag(rank);
    m_pRankName->setString(VtLangHandler::valueForKey(formatted("rank_%d", rank)));
}
