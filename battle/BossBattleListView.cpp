/*
 * Draws the three boss pages (level bosses, world bosses, summons) in one view, with m_page
 * choosing which content goes under the shared description and tabs. The cards are built from
 * lists in the common document, which has to be filled before the view is created. Cards with time
 * left register their label in m_countdowns, and one timer runs tick over that list each second,
 * changing the label and in the end the button. A successful summon rebuilds the view in place,
 * while a bought cooldown reset and the tabs go through the main view's movePage.
 */
#include "battle/BossBattleListView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BossHealth.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"
#include "ui/ProfileThumb.h"
#include "ui/TextLabel.h"

namespace {
constexpr const char* kCardButton = "image/common/btn_04.png";
constexpr const char* kCardButtonOn = "image/common/btn_04_on.png";
// Display text only: the purchase is requested by kResetItem, so a change here does not change
// what is charged.
constexpr const char* kResetPrice = "200";

// The world list's bracket tabs: x, tag (the level asked for) and caption.
struct BracketTab {
    float x;
    int level;
    const char* caption;  // a format with the text of "Lv.", or a key without one
};
// The levels double as menu tags and as the page parameter sent by clickWorldTab, and addWorldTabs
// picks the chosen tab by the same numbers, so the two places must change together. The entry
// without a caption is shown as "All".
constexpr BracketTab kBracketTabs[] = {
    {130.0f, 0, nullptr}, {320.0f, 1, "%s 1~90"}, {510.0f, 91, "%s 91~300"}};

const rapidjson::Value& member(const rapidjson::Value& object, const char* name) {
    return GameData::getSubDictionary_json(object, name);
}

const rapidjson::Value& commonDocument() {
    return GameData::getInstance()->m_commonDoc;
}

// Used both for the first text and for each later second, so the label keeps its form while it
// counts. Any tag other than kStartTimeTag reads as the reward time.
std::string worldCountdownText(int tag, int seconds) {
    const char* key = tag == BossBattleListView::kStartTimeTag ? "start_time" : "reward_time";
    return TextFiller::fill(
        "%s : %s", {VtLangHandler::valueForKey(key), VtCommonUtils::secToTimeString(seconds)});
}

// Changes the button's state and title colour together. Code that called setEnabled alone would
// leave a dim title on a working button, or a white one on a dead button.
void setTitleEnabled(engine::Button* button, bool enabled) {
    button->setEnabled(enabled);
    button->setTitleColor(enabled ? engine::Color3B::WHITE : ColorRole::kDim);
}

// The stretchable middle leaves a 36 unit border on each side (36 + 568 + 36 = 640 and 36 + 8 + 36
// = 80). A card 190 high therefore keeps its corners and stretches the middle from 8 to 118. If
// the image can't be loaded an empty sprite takes its place, so callers get a box to add to in
// either case.
engine::Scale9Sprite* cardBox(float height) {
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(
        "image/common/box/box1.png", engine::Rect(0, 0, 640, 80), engine::Rect(36, 36, 568, 8));
    if (!box) box = engine::Scale9Sprite::create();
    box->setContentSize(engine::Size(640.0f, height));
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setPosition(0.0f, 0.0f);
    return box;
}

// "- %s:" of a key's text at (155, y), with its amount beside it.
void addAmountLine(engine::Node* card, const char* key, int64_t amount, float y, float gap,
                   bool bold) {
    engine::Label* caption = TextLabel::leftMiddle(
        TextLabel::create(TextFiller::fill("- %s:", {VtLangHandler::valueForKey(key)}), textFont(),
                          18.0f),
        155.0f, y);
    // The caption starts at 155, so a gap of 165 leaves 10 units between the two: a caption 80
    // wide ends at 235 and the amount starts at 245.
    engine::Label* value =
        TextLabel::leftMiddle(TextLabel::create(VtCommonUtils::addCommas(amount, true), kNumberFont,
                                                18.0f, ColorRole::kWin),
                              caption->getContentSize().width + gap, y);
    if (bold) {
        CommonLayer::bold(caption, 0.5f);
        CommonLayer::bold(value, 0.5f);
    }
    card->addChild(caption);
    card->addChild(value);
}

// "HP" and the health bar at (155, y).
void addHealthLine(engine::Node* card, const rapidjson::Value& record, float y, bool bold) {
    engine::Label* hp =
        TextLabel::leftMiddle(TextLabel::create("HP", textFont(), 18.0f), 155.0f, y);
    if (bold) CommonLayer::bold(hp, 0.5f);
    card->addChild(hp);
    engine::Sprite* frame = spriteOrPlaceholder("image/boss/hp_bar.png");
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // 165 is the caption's x of 155 plus a space of 10, so the frame follows the width of "HP".
    frame->setPosition(hp->getContentSize().width + 165.0f, y);
    auto* bar = engine::ProgressTimer::create(spriteOrPlaceholder("image/boss/hp_bar1.png"));
    // With the midpoint on the left edge and change along x only, the bar empties from right to
    // left and keeps its full height.
    bar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setPercentage(BossHealth::barPercent(getInt64(member(record, "boss_hp")),
                                              getInt64(member(record, "hp"))));
    bar->setPosition(Common::getCP(frame));
    frame->addChild(bar);
    card->addChild(frame);
}

// A thumb that can't be created is left out, and the card is still drawn without it.
void addPortrait(engine::Node* card, const rapidjson::Value& record, float y) {
    if (ProfileThumb* thumb = ProfileThumb::create(
            getInt(member(record, "boss_id")), getInt(member(record, "unit_type")),
            getInt(member(record, "grade")), getInt(member(record, "plus")), true)) {
        thumb->setPosition(80.0f, y);
        card->addChild(thumb);
    }
}

}  // namespace

BossBattleListView* BossBattleListView::create(int page) {
    auto* view = new BossBattleListView;
    return engine::autoreleaseIfInitialized(view, view->initView(page));
}

bool BossBattleListView::initView(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    // Set before renderInit, which chooses the content by it. The view starts with height 0 and
    // gets its height from the rows.
    m_page = page;
    renderInit();
    return true;
}

// Builds the whole view from nothing. It also runs again after a successful summon, so it expects
// no children, no countdowns and a height of 0, which responseBossSummon restores first.
void BossBattleListView::renderInit() {
    addDescription(this, "boss_main_desc", 580.0f);
    std::string labels = VtLangHandler::valueForKey("Level Boss") + "#" +
                         VtLangHandler::valueForKey("World Boss") + "#" +
                         VtLangHandler::valueForKey("Boss Summons");
    // Captions and page numbers are two lists joined by "#" and paired by position: "Level Boss"
    // goes with 6, "World Boss" with 7 and "Boss Summons" with 8. A new tab needs an entry in
    // both, in the same place.
    CommonTab2* tabs =
        CommonTab2::create(labels, "6#7#8",
                           bindAlive(this,
                                     [](int page) {
                                         GameData::playEffect(CommonButton::kClickSound);
                                         if (MainView* view = MainView::runningMainView()) {
                                             view->movePage(page, false, -1, -1);
                                         }
                                     }),
                           m_page);
    if (tabs) {
        tabs->setPosition(0.0f, 0.0f);
        CommonLayer::addChildRow(this, tabs, 10.0f);
    }
    engine::Sprite* divider = spriteOrPlaceholder("image/common/back_bg_line1.png");
    divider->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    divider->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, divider, 0.0f);
    // The page's rows go into this layer first, and it joins the view as one row at the end, when
    // its height is final. A page that is none of the three leaves it empty.
    m_content = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 640.0f, 0.0f);
    if (m_page == kPageIndexBossSummonList) renderBossList();
    if (m_page == kPageIndexBossWorldList) renderBossWorldList();
    if (m_page == kPageIndexBossSummonAllow) renderBossSummons();
    CommonLayer::addChildRow(this, m_content, 10.0f);
}

void BossBattleListView::addDescription(engine::Node* container, const char* key, float wrap) {
    // A height of 0 lets the text wrap at the given width and grow as tall as it needs. The label
    // is then centred on half that height, so one 44 high sits at y = 22 and fills 0 to 44.
    engine::Label* description = engine::Label::create(VtLangHandler::valueForKey(key), textFont(),
                                                       18.0f, engine::Size(wrap, 0.0f));
    TextLabel::leftMiddle(description, 40.0f, description->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(container, description, 10.0f);
}

void BossBattleListView::addSectionHeader(const char* key) {
    CommonLayer::addChildRow(m_content, sectionHeader(key), 10.0f);
}

// Returns the header without adding it, so that renderBossList can collect it with the cards and
// stack them together; addSectionHeader is the form that adds it at once.
engine::Node* BossBattleListView::sectionHeader(const char* key) {
    engine::Sprite* header = spriteOrPlaceholder("image/common/tap_section.png");
    header->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    header->setPosition(0.0f, 0.0f);
    engine::Label* title = TextLabel::create(VtLangHandler::valueForKey(key), textFont(), 25.0f);
    CommonLayer::bold(title, 0.5f);
    header->addChild(TextLabel::leftMiddle(title, 50.0f, header->getContentSize().height / 2.0f));
    return header;
}

engine::Button* BossBattleListView::cardButton(const std::string& title, float fontSize) {
    engine::Button* button = engine::Button::create(kCardButton, kCardButtonOn, kCardButtonOn);
    if (!button) button = engine::Button::create();
    button->setTitleFontName(textFont());
    button->setTitleFontSize(fontSize);
    button->setTitleText(title);
    return button;
}

// Only records the label; the timer starts in scheduleCountdowns. The label has to be a child of
// its button by the time tick runs, because tick finds the button through the parent and drops an
// entry that has none.
void BossBattleListView::startCountdown(engine::Label* countdown, int seconds) {
    m_countdowns.push_back({countdown, seconds});
}

// Called once the cards are built, so that the list is complete. With nothing to count, no timer
// is started.
void BossBattleListView::scheduleCountdowns() {
    if (!m_countdowns.empty()) schedule(&BossBattleListView::scheduleSummonCoolTime, 1.0f);
}

// --- Page 6 -------------------------------------------------------------------------------------

void BossBattleListView::renderBossList() {
    addDescription(m_content, "boss_list_desc", 580.0f);
    const rapidjson::Value& list = member(commonDocument(), "array_boss_join_list");
    const int me = getInt(member(GameData::getInstance()->userInfo(), "user_id"));
    // Stacked in one pass: no card reads a position while the list is built.
    std::vector<engine::Node*> rows;
    // Two passes over the same list: first the player's own summons, then the others. The header
    // goes in before the list is checked, so both headers show even when there is no list.
    for (const bool mine : {true, false}) {
        rows.push_back(sectionHeader(mine ? "my_summons" : "alliance_boss"));
        if (!list.IsArray()) continue;
        for (const auto& record : list.GetArray()) {
            // Puts each record in exactly one pass. With me = 7, a boss summoned by 7 gives true
            // != true in the first pass and is drawn, then true != false in the second and is
            // skipped.
            if ((getInt(member(record, "summon_user_id")) == me) != mine) continue;
            rows.push_back(renderBossBattleBox(record));
        }
    }
    CommonLayer::addChildRows(m_content, rows, 10.0f);
    scheduleCountdowns();
    CommonLayer::addChildRow(m_content, nullptr, 10.0f);
}

engine::Node* BossBattleListView::renderBossBattleBox(const rapidjson::Value& record) {
    constexpr float h = 190.0f;
    engine::Scale9Sprite* card = cardBox(h);
    addPortrait(card, record, h - 83.0f);
    engine::Label* name =
        TextLabel::leftMiddle(TextLabel::create(GameData::getString_json(record, "boss_name"),
                                                textFont(), 18.0f, ColorRole::kName),
                              155.0f, h - 35.0f);
    card->addChild(name);
    card->addChild(TextLabel::leftMiddle(
        TextLabel::create(TextFiller::fill("%s %d", {VtLangHandler::valueForKey("Lv."),
                                                     getInt(member(record, "level"))}),
                          textFont(), 18.0f),
        name->getContentSize().width + 165.0f, h - 35.0f));
    addHealthLine(card, record, h - 65.0f, false);

    engine::Label* summonerCaption = TextLabel::leftMiddle(
        TextLabel::create(TextFiller::fill("- %s:", {VtLangHandler::valueForKey("Summoner")}),
                          textFont(), 18.0f),
        155.0f, h - 95.0f);
    card->addChild(summonerCaption);
    // A record without a summoner's name is shown under the player's own name, taken from the user
    // data.
    const bool named = member(record, "summon_user_name").IsString();
    const std::string summoner =
        GameData::getString_json(named ? record : GameData::getInstance()->userInfo(),
                                 named ? "summon_user_name" : "user_name");
    card->addChild(TextLabel::leftMiddle(
        TextLabel::create(summoner, "fonts/OrbitronNanum-Black.ttf", 18.0f, ColorRole::kName),
        summonerCaption->getContentSize().width + 170.0f, h - 95.0f));
    addAmountLine(card, "reward_gold", getInt64(member(record, "reward")), h - 125.0f, 165.0f,
                  false);
    addAmountLine(card, "Bonus", getInt64(member(record, "summon_reward")), h - 155.0f, 165.0f,
                  false);

    // A negative kill_date is the time left, in seconds, with its sign turned: -90 gives a
    // "Battle" button and a countdown from 90. At 0 or above the fight is over, so the button
    // reads "Result", the time stays at 00:00:00 and no countdown is registered.
    const int killDate = getInt(member(record, "kill_date"));
    engine::Button* button =
        cardButton(VtLangHandler::valueForKey(killDate < 0 ? "Battle" : "Result"), 25.0f);
    button->setPosition(550.0f, h - 75.0f);
    const int battleId = getInt(member(record, "battle_id"));
    // Holds just a copy of the id and not the view or the record, so it needs no bindAlive. The
    // same call serves "Battle" and "Result", which is why tick can change the title without
    // touching the handler.
    button->addClickEventListener([battleId](engine::Ref*) {
        if (MainView* view = MainView::runningMainView()) view->requestBossJoin(battleId);
    });
    const float half = button->getContentSize().width / 2.0f;
    engine::Label* caption = TextLabel::create(
        TextFiller::fill("%s:", {VtLangHandler::valueForKey("remain_time")}), textFont(), 18.0f);
    // The negative y puts the text below the button while it stays the button's child, the parent
    // tick looks for.
    caption->setPosition(half, -15.0f);
    button->addChild(caption);
    engine::Label* time =
        TextLabel::create(killDate < 0 ? VtCommonUtils::secToTimeString(-killDate) : "00:00:00",
                          textFont(), 18.0f, ColorRole::kHint);
    time->setPosition(half, -35.0f);
    button->addChild(time);
    if (killDate < 0) startCountdown(time, -killDate);
    card->addChild(button);
    engine::Log::print("nEndSec %d", -killDate);
    return card;
}

// --- Page 8 -------------------------------------------------------------------------------------

void BossBattleListView::renderBossSummons() {
    addDescription(m_content, "boss_summon_desc", 560.0f);
    const rapidjson::Value& list = member(commonDocument(), "array_boss_allow_list");
    // The notice about the needed level appears only when the list is missing. An empty array
    // gives neither cards nor notice.
    if (list.IsArray()) {
        for (const auto& record : list.GetArray()) {
            CommonLayer::addChildRow(m_content, renderSummonBox(record), 10.0f);
        }
    } else {
        engine::Label* notice = engine::Label::create(
            TextFiller::fill(VtLangHandler::valueForKey("boss_summon_level"), {kSummonLevel}),
            textFont(), 20.0f, engine::Size(560.0f, 0.0f));
        notice->setTextColor(ColorRole::kWin);
        CommonLayer::addChildRow(
            m_content, TextLabel::leftMiddle(notice, 40.0f, notice->getContentSize().height / 2.0f),
            10.0f);
    }
    // renderSummonBox has filled m_countdowns by now, so the reset row appears only when at least
    // one boss is cooling down. A boss still being fought registers nothing and does not bring the
    // row up.
    if (!m_countdowns.empty()) {
        scheduleCountdowns();
        addResetRow();
    }
    CommonLayer::addChildRow(m_content, nullptr, 10.0f);
}

void BossBattleListView::addResetRow() {
    CommonButton* reset = CommonButton::create(
        "", "image/common/pop_btn01", this, &BossBattleListView::requestCoolTimeInit, 30, 0, true);
    if (!reset) return;
    const float y = reset->getContentSize().height / 2.0f;
    reset->setPosition(320.0f, y);
    CommonLayer::addChildRow(m_content, reset, 20.0f);
    // The caption, cash icon and price go straight into m_content at the button's own y, so they
    // line up with it and take no rows of their own.
    engine::Label* caption =
        TextLabel::create(VtLangHandler::valueForKey("recall_time_init"), textFont(), 20.0f);
    caption->setPosition(280.0f, y);
    m_content->addChild(caption);
    engine::Sprite* cash = spriteOrPlaceholder("image/common/icon_cash.png");
    cash->setPosition(400.0f, y);
    m_content->addChild(cash);
    m_content->addChild(
        TextLabel::leftMiddle(TextLabel::create(kResetPrice, kNumberFont, 20.0f), 415.0f, y));
}

engine::Node* BossBattleListView::renderSummonBox(const rapidjson::Value& record) {
    constexpr float h = 190.0f;
    engine::Scale9Sprite* card = cardBox(h);
    addPortrait(card, record, h - 83.0f);
    const auto addLine = [card](engine::Label* line, float y) {
        CommonLayer::bold(line, 0.5f);
        card->addChild(TextLabel::leftMiddle(line, 155.0f, y));
    };
    addLine(TextLabel::create(GameData::getString_json(record, "boss_name"), textFont(), 18.0f,
                              ColorRole::kName),
            h - 45.0f);
    addLine(TextLabel::create(TextFiller::fill("%s %d", {VtLangHandler::valueForKey("Lv."),
                                                         getInt(member(record, "level"))}),
                              textFont(), 18.0f),
            h - 75.0f);
    addAmountLine(card, "reward_gold", getInt64(member(record, "reward")), h - 105.0f, 165.0f,
                  true);
    addAmountLine(card, "Bonus", getInt64(member(record, "summon_reward")), h - 135.0f, 165.0f,
                  true);

    engine::Button* button = cardButton(VtLangHandler::valueForKey("Summon"), 20.0f);
    button->setPosition(550.0f, h - 75.0f);
    const int bossId = getInt(member(record, "boss_id"));
    // Both the tap and the answer use this view, so each is bound to it separately: the view can
    // go away between the request and its answer.
    button->addClickEventListener(bindAlive(this, [this, bossId](engine::Ref*) {
        GameData::playEffect(CommonButton::kClickSound);
        if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
        GameData::getInstance()->getBossSummon(
            bindAlive(this, &BossBattleListView::responseBossSummon), bossId);
    }));
    // Here too a negative kill_date means a fight in progress. From 0 up it is taken off the
    // cooldown as seconds already passed: a cool_time of 24 is 86400, so a kill_date of 80000
    // leaves 6400 and 90000 leaves less than 1, which makes the boss ready.
    const int killDate = getInt(member(record, "kill_date"));
    // Computed wide: cool_time comes from the server in hours.
    const int64_t remaining = static_cast<int64_t>(getInt(member(record, "cool_time"))) * 3600 -
                              static_cast<int64_t>(killDate);
    std::string state = VtLangHandler::valueForKey("can_be_summon");
    bool enabled = true;
    // The fight is tested first because subtracting a negative kill_date adds to the cooldown, and
    // the boss would otherwise show a waiting time while it is still being fought.
    if (killDate < 0) {
        state = VtLangHandler::valueForKey("in_progress");
        enabled = false;
    } else if (remaining >= 1) {
        // The time text and the countdown take an int, so longer waits are cut to the largest one.
        // With a kill_date of 0 that happens from a cool_time of 596524 hours.
        const int seconds = static_cast<int>(std::min<int64_t>(remaining, INT32_MAX));
        state = VtCommonUtils::secToTimeString(seconds, true);
        enabled = false;
    }
    setTitleEnabled(button, enabled);
    engine::Label* stateLabel = TextLabel::create(state, textFont(), 18.0f, ColorRole::kHint);
    // Anchored at its top right corner on the button's right edge, so the text keeps that edge
    // when tick replaces it with a shorter or longer one.
    stateLabel->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    stateLabel->setPosition(button->getContentSize().width, -32.0f);
    button->addChild(stateLabel);
    if (killDate >= 0 && remaining >= 1) {
        startCountdown(stateLabel, static_cast<int>(std::min<int64_t>(remaining, INT32_MAX)));
    }
    engine::Label* caption = TextLabel::create(
        TextFiller::fill("%s: ", {VtLangHandler::valueForKey("next_summon_time")}), textFont(),
        18.0f);
    caption->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    // Ends 5 units left of the state text: on a button 120 wide with a state 70 wide, the
    // caption's right edge is at 45.
    caption->setPosition(stateLabel->getPositionX() - stateLabel->getContentSize().width - 5.0f,
                         -32.0f);
    button->addChild(caption);
    card->addChild(button);
    return card;
}

// A failed transfer or a refusal leaves the cards as they are. On success the view is emptied and
// built again from the common document, and the scroll view is resized last, when the new height
// is known.
void BossBattleListView::responseBossSummon(bool ok) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    if (!ok) return;
    const int code = GameData::getInstance()->getResultCode();
    if (code != 0) {
        if (view)
            view->renderCommonResult(code,
                                     GameData::getString_json(commonDocument(), "result_msg"));
        return;
    }
    // The labels of the rows about to go must leave the countdowns first.
    m_countdowns.clear();
    // The old timer is stopped here because renderInit starts one again only if the new cards have
    // something to count.
    unschedule(&BossBattleListView::scheduleSummonCoolTime);
    removeAllChildren();
    // Back to the size initView gave it, so the new rows do not add to the height of the old ones.
    setContentSize(engine::Size(640.0f, 0.0f));
    renderInit();
    if (view) view->resizeScrollView(true, 0.0f);
}

void BossBattleListView::requestCoolTimeInit(engine::Ref*) {
    MainView* view = MainView::runningMainView();
    // tick may have finished the last cooldown since the reset row was drawn. The player is then
    // told that everything can be summoned, and no purchase is sent.
    if (m_countdowns.empty()) {
        if (view)
            view->alertMessage(VtLangHandler::valueForKey("alert_title_info"),
                               VtLangHandler::valueForKey("all_allow_summon"));
        return;
    }
    if (view) view->loadingStart(true);
    GameData::getInstance()->getDoBuyItemProcInfo(
        bindAlive(this, &BossBattleListView::responseCoolTimeInit), kResetItem);
}

void BossBattleListView::responseCoolTimeInit(bool ok) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    if (!ok || !view) return;
    const rapidjson::Value& bought = GameData::getInstance()->m_shopBuyDoc;
    const int code = getInt(member(bought, "result_code"));
    if (code != 0) {
        view->renderCommonResult(code, GameData::getString_json(bought, "result_msg"));
        return;
    }
    // The merge comes first, since the top bar is refreshed to show the user data after the
    // purchase. The forced move to the same page then builds the cards anew, without the old
    // cooldowns.
    GameData::getInstance()->mergeUserInfo(bought);
    view->refresh_pTopUserInfoLayer();
    view->movePage(m_page, true, -1, -1);
}

void BossBattleListView::clickTab(engine::Ref* sender) {
    GameData::playEffect(CommonButton::kClickSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    MainView* view = MainView::runningMainView();
    if (node && view) view->movePage(node->getTag(), false, -1, -1);
}

// --- Countdowns ---------------------------------------------------------------------------------

void BossBattleListView::scheduleSummonCoolTime(float) {
    // The elapsed time is ignored, so each call counts as one second. The work sits in tick so
    // that onEnter can run it several times in a row.
    tick();
}

// Counts each entry down by one second and finishes those that run out. An entry is erased in the
// same pass that finishes it, so its closing change to the button happens once. The iterator moves
// on only for entries that stay, because erase already returns the next one.
void BossBattleListView::tick() {
    for (auto it = m_countdowns.begin(); it != m_countdowns.end();) {
        engine::Label* countdown = it->label.get();
        auto* button = countdown ? dynamic_cast<engine::Button*>(countdown->getParent()) : nullptr;
        // The label may be gone, or no longer sit on a button, while its entry is still listed.
        // Such an entry is dropped before the label or the button is used.
        if (!countdown || !button) {
            it = m_countdowns.erase(it);
            continue;
        }
        const int d = it->seconds;
        // An entry of 3 shows 2, then 1, and finishes on the third call, so n seconds take n calls
        // and a zero is not shown.
        if (d >= 2) {
            it->seconds = d - 1;
            if (m_page == kPageIndexBossSummonList) {
                countdown->setString(VtCommonUtils::secToTimeString(d - 1));
            } else if (m_page == kPageIndexBossWorldList) {
                // The tag set in addWorldCountdown tells a start countdown from a reward one, as
                // both kinds are in the same list.
                countdown->setString(worldCountdownText(countdown->getTag(), d - 1));
            } else {
                countdown->setString(VtCommonUtils::secToTimeString(d - 1, true));
            }
            ++it;
            continue;
        }
        if (m_page == kPageIndexBossSummonList) {
            countdown->setString(VtLangHandler::valueForKey("End"));
            button->setTitleText(VtLangHandler::valueForKey("Result"));
        } else if (m_page == kPageIndexBossWorldList) {
            // One line serves both kinds: a start countdown sits on a disabled button and opens
            // it, a reward countdown sits on an enabled one and closes it. The state given to the
            // button when the card is built therefore decides what happens here.
            setTitleEnabled(button, !button->isEnabled());
        } else {
            countdown->setString(VtLangHandler::valueForKey("can_be_summon"));
            setTitleEnabled(button, true);
        }
        it = m_countdowns.erase(it);
    }
}

// Detached by the battle screen's other tabs, the view loses its timer; attached again, the
// seconds it was away are counted at once and the timer runs on.
void BossBattleListView::onEnter() {
    CommonLayer::onEnter();
    // A negative m_leftAt means there is no absence to make up for, and with no countdowns there
    // is nothing to catch up.
    if (m_leftAt < 0.0 || m_countdowns.empty()) return;
    const double away = engine::Director::getInstance()->getTotalTime() - m_leftAt;
    m_leftAt = -1.0;
    // No more calls are needed than the longest countdown has seconds. After 1000 seconds away
    // with entries of 30 and 90, 90 calls finish both and the other 910 would do nothing.
    int longest = 0;
    for (const Countdown& countdown : m_countdowns) longest = std::max(longest, countdown.seconds);
    const int seconds = std::min(static_cast<int>(away), longest);
    // Running the seconds one by one gives an entry that ended meanwhile the same closing change
    // as on screen.
    for (int i = 0; i < seconds; ++i) tick();
    // The check keeps a second timer from being added, which would count twice as fast. If the
    // catch-up emptied the list, scheduleCountdowns starts none.
    if (!isScheduled(&BossBattleListView::scheduleSummonCoolTime)) scheduleCountdowns();
}

void BossBattleListView::onExit() {
    m_leftAt = engine::Director::getInstance()->getTotalTime();
    CommonLayer::onExit();
}

// --- Page 7 -------------------------------------------------------------------------------------

void BossBattleListView::renderBossWorldList() {
    engine::Log::print("renderBossWorldList");
    const rapidjson::Value& list = member(commonDocument(), "array_boss_allow_list");
    // A missing list is passed as null so that it differs from an empty one: null marks no tab, an
    // empty list marks "All".
    addWorldTabs(list.IsArray() ? &list : nullptr);
    addSectionHeader("current_world_boss");
    const bool filled = list.IsArray() && !list.Empty();
    // The last record is the newest. It counts as the current boss while its kill_date is 0 or
    // below; otherwise the section keeps just its header.
    if (filled && getInt(member(list[list.Size() - 1], "kill_date")) <= 0) {
        addCurrentWorldBoss(list[list.Size() - 1]);
    }
    engine::Log::print("B 0");
    addSectionHeader("old_world_boss");
    engine::Log::print("B 1");
    if (filled) addPreviousWorldBosses(list);
    scheduleCountdowns();
}

void BossBattleListView::addWorldTabs(const rapidjson::Value* list) {
    engine::Menu* tabs = engine::Menu::create();
    tabs->setContentSize(engine::Size(640.0f, 86.0f));
    tabs->setPosition(0.0f, 0.0f);
    int selected = -1;  // no list: none
    if (list) {
        const int maxLevel = list->Empty() ? 0 : getInt(member((*list)[0], "max_level"));
        // The bracket is read back from the first record's max_level: 90 marks the tab of level 1,
        // 300 the tab of level 91, and any other value "All".
        selected = maxLevel == 90 ? 1 : maxLevel == 300 ? 91 : 0;
    }
    for (const BracketTab& tab : kBracketTabs) {
        const bool chosen = tab.level == selected;
        auto* item = engine::MenuItemImage::create(
            chosen ? "image/common/btn_03_on.png" : "image/common/btn_03.png",
            "image/common/btn_03_on.png",
            bindAlive(this, [this](engine::Ref* sender) { clickWorldTab(sender); }));
        if (!item) continue;
        item->setTag(tab.level);
        item->setPosition(tab.x, item->getContentSize().height / 2.0f);
        const std::string caption =
            tab.caption ? TextFiller::fill(tab.caption, {VtLangHandler::valueForKey("Lv.")})
                        : VtLangHandler::valueForKey("All");
        engine::Label* title = TextLabel::create(caption, textFont(), 23.0f);
        title->setPosition(Common::getCP(item));
        item->addChild(title);
        tabs->addChild(item);
    }
    CommonLayer::addChildRow(m_content, tabs, 10.0f);
}

// Takes a button whose title, state and countdown the caller has already set, and adds the place,
// the tap handler and the rest of the card. The handler keeps a copy of the battle id, so it does
// not depend on the record.
engine::Node* BossBattleListView::worldBossBox(const rapidjson::Value& record,
                                               engine::Button*& button) {
    constexpr float h = 160.0f;
    engine::Scale9Sprite* card = cardBox(h);
    addPortrait(card, record, 77.0f);
    engine::Label* name = TextLabel::create(GameData::getString_json(record, "boss_name"),
                                            textFont(), 18.0f, ColorRole::kName);
    CommonLayer::bold(name, 0.5f);
    card->addChild(TextLabel::leftMiddle(name, 155.0f, h - 45.0f));
    addHealthLine(card, record, h - 75.0f, true);
    button->setPosition(550.0f, h - 75.0f);
    const int battleId = getInt(member(record, "battle_id"));
    button->addClickEventListener([battleId](engine::Ref*) {
        if (MainView* view = MainView::runningMainView()) view->requestBossJoin(battleId);
    });
    card->addChild(button);
    return card;
}

// The start (kStartTimeTag) or reward countdown of a world boss card, under its button.
void BossBattleListView::addWorldCountdown(engine::Button* button, int tag, int seconds) {
    engine::Label* countdown =
        TextLabel::create(worldCountdownText(tag, seconds), textFont(), 18.0f);
    CommonLayer::bold(countdown, 0.5f);
    countdown->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    countdown->setPosition(button->getContentSize().width, -5.0f);
    // tick reads this tag to choose the wording, and it finds the button through addChild below,
    // so both are needed for the countdown to run.
    countdown->setTag(tag);
    button->addChild(countdown);
    startCountdown(countdown, seconds);
}

void BossBattleListView::addCurrentWorldBoss(const rapidjson::Value& boss) {
    engine::Button* button = cardButton(VtLangHandler::valueForKey("Battle"), 25.0f);
    const int level = getInt(member(GameData::getInstance()->userInfo(), "level"));
    // Both ends count: in a bracket of 1 to 90, players of level 1 and 90 may fight and one of
    // level 91 may not.
    const bool inBracket =
        getInt(member(boss, "level")) <= level && getInt(member(boss, "max_level")) >= level;
    const int progress = getInt(member(boss, "progress_time"));
    bool enabled = inBracket;
    // A negative progress_time is the wait before the start, so -120 counts down from 120. Outside
    // the bracket no countdown is added, because tick would enable the button when it ends and let
    // in a player of the wrong level.
    if (inBracket && progress < 0) {
        enabled = false;
        addWorldCountdown(button, kStartTimeTag, -progress);
    }
    setTitleEnabled(button, enabled);
    CommonLayer::addChildRow(m_content, worldBossBox(boss, button), 10.0f);
}

// From the newest back: an end_date above 0 ends the walk, 0 passes over, below 0 is a boss
// whose rewards are still to come.
void BossBattleListView::addPreviousWorldBosses(const rapidjson::Value& list) {
    // The index is unsigned, so it is tested before it is lowered: a size of 3 visits 2, 1, 0 and
    // an empty list visits nothing. With end dates 5, -10, 0, -30 the walk draws the last with 30
    // seconds, passes over the 0, draws the second with 10 and stops at the 5.
    for (rapidjson::SizeType i = list.Size(); i-- > 0;) {
        const rapidjson::Value& boss = list[i];
        const int endDate = getInt(member(boss, "end_date"));
        if (endDate > 0) break;
        if (endDate == 0) continue;
        engine::Button* button = cardButton(VtLangHandler::valueForKey("Result"), 25.0f);
        button->setTag(getInt(member(boss, "battle_id")));
        addWorldCountdown(button, kRewardTimeTag, -endDate);
        // The button has to start enabled, because tick flips its state when the reward time runs
        // out.
        setTitleEnabled(button, true);
        CommonLayer::addChildRow(m_content, worldBossBox(boss, button), 10.0f);
    }
}

void BossBattleListView::clickWorldTab(engine::Ref* sender) {
    GameData::playEffect(CommonButton::kClickSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    MainView* view = MainView::runningMainView();
    // The tag is the bracket's level and goes along as the page parameter. The move is forced
    // because the target is the page already showing, just with another list.
    if (node && view) view->movePage(kPageIndexBossWorldList, true, node->getTag(), -1);
}
