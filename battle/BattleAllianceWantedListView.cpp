/*
 * Shows the open entries of the alliance's wanted list as opponent cards and counts their
 * remaining time down. initView stacks the title and the description and then requests the list;
 * the answer arrives in renderList, which renews the container, makes the cards and starts the
 * timer. m_countdowns links the two halves: revengeCard adds a card's time label, battle button
 * and seconds, and scheduleLimitTime works through them once a second. A tap on the battle button
 * sends the hit, and an accepted answer stops the timer and opens the result.
 */
#include "battle/BattleAllianceWantedListView.h"

#include <string>
#include <vector>

#include "battle/BattleStart.h"
#include "battle/OpponentCard.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kHeaderFontSize = 25.0f;
constexpr float kHeaderTitleX = 50.0f;
constexpr float kDescriptionFontSize = 18.0f;
constexpr float kDescriptionWidth = 580.0f;
constexpr float kDescriptionX = 30.0f;
constexpr OpponentCard::LevelLine kLevelLine{18.0f, 120.0f};
// The name line of a row without a name of its own.
constexpr const char* kUnnamed = "name";
constexpr float kLineFontSize = 18.0f;
constexpr float kLineX = 100.0f;
constexpr float kValueGap = 10.0f;
constexpr float kApplicantY = 60.0f;
constexpr float kTimeY = 35.0f;
constexpr const char* kApplicantFont = "fonts/OrbitronNanum-Black.ttf";
constexpr float kCountdownInterval = 1.0f;

}  // namespace

BattleAllianceWantedListView* BattleAllianceWantedListView::create(bool /*unused*/) {
    auto* view = new BattleAllianceWantedListView;
    return engine::autoreleaseIfInitialized(view, view->initView());
}

bool BattleAllianceWantedListView::initView() {
    if (!PlayerListView::initView()) return false;
    renderInit();
    requestBattleList();
    return true;
}

void BattleAllianceWantedListView::renderInit() {
    m_container = nullptr;
    GameData::getInstance()->addPageHistory(kPageIndexAllianceRevenge);
    CommonLayer::addChildRow(
        this,
        ScreenBoxes::sectionBar(VtLangHandler::valueForKey("alliance_wanted_list"), kHeaderFontSize,
                                kHeaderTitleX),
        0.0f);
    engine::Label* description = engine::Label::create(
        VtLangHandler::valueForKey("alliance_wanted_list_desc"), textFont(), kDescriptionFontSize,
        engine::Size(kDescriptionWidth, 0.0f), engine::TextHAlignment::Left);
    description->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // Anchored at its lower left corner, the text runs from x 30 to 610.
    description->setPosition(kDescriptionX, 0.0f);
    CommonLayer::addChildRow(this, description, kRowGap);
}

void BattleAllianceWantedListView::requestBattleList() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getBattleAllianceWantedListInfo(
        bindAlive(this, &BattleAllianceWantedListView::renderList));
}

void BattleAllianceWantedListView::renderList(bool ok) {
    MainView* view = MainView::runningMainView();
    // Ended before ok is looked at, so that a failed request also takes the loading display away;
    // the list shown before then stays as it was.
    if (view) view->loadingEnd(nullptr);
    if (!ok) return;
    renewContainer();
    // The old entries belong to the cards of the previous container, and keeping them would have
    // the timer go on working on those. This has to come before the loop, where revengeCard fills
    // the list again.
    m_countdowns.clear();
    GameData* store = GameData::getInstance();
    // Merged first, so that the player's own id is read from the user info as this answer leaves
    // it.
    store->mergeUserInfo(store->m_wantedListDoc);
    const int32_t ownId = getInt(jsonMember(store->userInfo(), "user_id"));
    const rapidjson::Value& rows = jsonMember(store->m_wantedListDoc, "battle_list");
    // Stacked in one pass: no card reads a position while the list is built.
    std::vector<engine::Node*> cards;
    // An answer without the array gives an empty list. The index is unsigned, so the loop tests it
    // before lowering it: three rows run as 2, 1, 0, and an empty array ends at once.
    if (rows.IsArray()) {
        // The last row goes on top, the first at the bottom.
        for (rapidjson::SizeType i = rows.Size(); i-- > 0;) {
            const rapidjson::Value& row = rows[i];
            // The row's user is the one to be attacked, so the player gets no card against
            // themselves.
            if (getInt(jsonMember(row, "user_id")) == ownId) continue;
            // cool_time is the seconds since the posting.
            const int64_t left =
                static_cast<int64_t>(kOpenSeconds) - getInt(jsonMember(row, "cool_time"));
            // A row whose cool_time equals kOpenSeconds has 0 left and is dropped, so a card
            // starts with at least one second.
            if (left <= 0) continue;
            if (OpponentCard* card = revengeCard(row, static_cast<int32_t>(left))) {
                cards.push_back(card);
            }
        }
    }
    CommonLayer::addChildRows(m_container, cards, kRowGap);
    showContainer();
    // Run once by hand, without waiting for the first interval. It already takes a second off: a
    // card made with 10 seconds shows 9 when the list appears, and one made with 1 shows 0 with
    // its battle button disabled.
    scheduleLimitTime(0.0f);
    schedule(&BattleAllianceWantedListView::scheduleLimitTime, kCountdownInterval);
}

OpponentCard* BattleAllianceWantedListView::revengeCard(const rapidjson::Value& row,
                                                        int32_t secondsLeft) {
    const int32_t userId = getInt(jsonMember(row, "user_id"));
    const rapidjson::Value& name = jsonMember(row, "user_name");
    const OpponentCard::Player target{
        userId, name.IsString() ? GameData::getString_json(row, "user_name") : kUnnamed,
        getInt(jsonMember(row, "level")), getInt(jsonMember(row, "nation_id"))};
    // The ids as the card was drawn, in decimal.
    const std::string enemyId = std::to_string(userId);
    const std::string hitId = std::to_string(getInt(jsonMember(row, "hit_id")));
    // The callback holds its own copies of the two ids and not the row, which belongs to a stored
    // document that a later answer may change before the tap.
    OpponentCard* card = OpponentCard::create(
        target, kLevelLine, bindAlive(this, [this, enemyId, hitId](engine::Ref*) {
            BattleStart::hit(enemyId, hitId,
                             bindAlive(this, &BattleAllianceWantedListView::renderBattleResult));
        }));
    // Returning before the countdown entry is added keeps the timer from getting an entry without
    // a card.
    if (!card) return nullptr;
    addApplicant(card, row);
    m_countdowns.push_back({addTimeLeft(card, secondsLeft), card->getBattleButton(), secondsLeft});
    // The countdown holds only the battle button, so this one is not disabled when the time runs
    // out.
    card->setLowerButton(OpponentCard::spyButton(userId, 0));
    return card;
}

void BattleAllianceWantedListView::addApplicant(OpponentCard* card, const rapidjson::Value& row) {
    // Made first, because its width places the name: a caption 60 wide puts the name at 100 + 10 +
    // 60 = 170, whatever the language's text.
    engine::Label* caption =
        ScreenLabel::text(VtLangHandler::valueForKey("Applicant"), kLineFontSize,
                          engine::Vec2(0.0f, 0.5f), engine::Vec2(kLineX, kApplicantY), card);
    ScreenLabel::coloured(
        ScreenLabel::label(
            GameData::getString_json(row, "friend_name"), kApplicantFont, kLineFontSize,
            engine::Vec2(0.0f, 0.5f),
            engine::Vec2(kLineX + kValueGap + caption->getContentSize().width, kApplicantY), card),
        ColorRole::kName);
}

engine::Label* BattleAllianceWantedListView::addTimeLeft(OpponentCard* card, int32_t secondsLeft) {
    engine::Label* caption =
        ScreenLabel::text(VtLangHandler::valueForKey("remain_time"), kLineFontSize,
                          engine::Vec2(0.0f, 0.5f), engine::Vec2(kLineX, kTimeY), card);
    // The value's label is returned and not the caption's, since the timer rewrites it.
    return ScreenLabel::coloured(
        ScreenLabel::text(
            VtCommonUtils::secToTimeString(secondsLeft), kLineFontSize, engine::Vec2(0.0f, 0.5f),
            engine::Vec2(kLineX + kValueGap + caption->getContentSize().width, kTimeY), card),
        ColorRole::kHint);
}

void BattleAllianceWantedListView::scheduleLimitTime(float /*dt*/) {
    for (Countdown& countdown : m_countdowns) {
        // t is the value before this tick. From 2 the label goes to 1 second and the button stays
        // on; from 1 it goes to 0 and the button is disabled; from 0 the label is left alone and
        // the count does not fall below 0.
        const int32_t t = countdown.secondsLeft;
        if (t > 0) countdown.secondsLeft = t - 1;
        if (t >= 2) {
            countdown.label->setString(VtCommonUtils::secToTimeString(t - 1));
            continue;
        }
        if (t == 1) countdown.label->setString(VtCommonUtils::secToTimeString(0));
        // A card may have come without a battle button, so the entry's pointer is tested.
        if (countdown.battle) countdown.battle->setEnabled(false);
    }
}

void BattleAllianceWantedListView::renderBattleResult(bool ok) {
    if (!BattleStart::accepted(ok)) return;
    // Stopped only after the answer was accepted; otherwise the list stays in use and its times
    // must go on running.
    unschedule(&BattleAllianceWantedListView::scheduleLimitTime);
    BattleStart::openResult(false);
}
