/*
 * Draws the list of wanted players under a fixed header bar and refreshes it from the server.
 * initView builds just the header; requestBattleList asks for the list, and renderList fills a new
 * container from the stored answer, with a card for each row but the player's own. A card carries
 * its own attack, which goes through BattleStart and ends in the answer handling shared there. The
 * callbacks are bound to this view, so an answer or a tap that comes after it is gone does
 * nothing.
 */
#include "battle/BattleWantedListView.h"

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
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kHeaderFontSize = 25.0f;
constexpr float kWantedTitleX = 50.0f;
constexpr float kRewardTitleX = 320.0f;
constexpr OpponentCard::LevelLine kLevelLine{20.0f, 120.0f};
constexpr engine::Vec2 kApplicantPosition{100.0f, 35.0f};
constexpr float kApplicantFontSize = 18.0f;
constexpr engine::Vec2 kRewardPosition{450.0f, 70.0f};
constexpr float kRewardFontSize = 30.0f;

}  // namespace

BattleWantedListView* BattleWantedListView::create(bool /*unused*/) {
    auto* view = new BattleWantedListView;
    return engine::autoreleaseIfInitialized(view, view->initView());
}

bool BattleWantedListView::initView() {
    if (!PlayerListView::initView()) return false;
    renderInit();
    return true;
}

void BattleWantedListView::renderInit() {
    m_container = nullptr;
    GameData::getInstance()->addPageHistory(kPageIndexBattleWanted);
    engine::Sprite* bar = ScreenBoxes::sectionBar();
    const float middle = Common::getCP(bar).y;
    ScreenLabel::text(VtLangHandler::valueForKey("Wanted"), kHeaderFontSize,
                      engine::Vec2(0.0f, 0.5f), engine::Vec2(kWantedTitleX, middle), bar);
    ScreenLabel::bold(ScreenLabel::text(VtLangHandler::valueForKey("Reward"), kHeaderFontSize,
                                        engine::Vec2(0.0f, 0.5f),
                                        engine::Vec2(kRewardTitleX, middle), bar));
    CommonLayer::addChildRow(this, bar, 0.0f);
}

void BattleWantedListView::requestBattleList() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getBattleWantedListInfo(
        bindAlive(this, &BattleWantedListView::renderList));
}

void BattleWantedListView::renderList(bool ok) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    // After a failed transfer the cards and the count of the last good answer stay as they are.
    if (!ok) return;
    renewContainer();
    GameData* store = GameData::getInstance();
    // Merged before the user id is read below, so ownId comes from the updated user data.
    store->mergeUserInfo(store->m_wantedListDoc);
    const rapidjson::Value& rows = jsonMember(store->m_wantedListDoc, "battle_list");
    m_wantedCount = rows.IsArray() ? static_cast<int>(rows.Size()) : 0;
    showWantedCount(m_wantedCount);
    const int32_t ownId = getInt(jsonMember(store->userInfo(), "user_id"));
    // Counts cards, not rows, so a skipped row leaves no gap: with five rows, the second being the
    // player's own, the cards get places 0 to 3 while the tab count stays 5.
    int drawn = 0;
    if (rows.IsArray()) {
        for (const rapidjson::Value& row : rows.GetArray()) {
            if (getInt(jsonMember(row, "user_id")) == ownId) continue;
            if (OpponentCard* card = wantedCard(row)) placeCard(card, drawn++);
        }
    }
    showContainer();
}

OpponentCard* BattleWantedListView::wantedCard(const rapidjson::Value& row) {
    const int32_t userId = getInt(jsonMember(row, "user_id"));
    const OpponentCard::Player target{userId, GameData::getString_json(row, "user_name"),
                                      getInt(jsonMember(row, "level")),
                                      getInt(jsonMember(row, "nation_id"))};
    // The ids are kept as text for the request, while the card works with the number. The tap
    // handler holds copies because row refers into the store's document, which a later answer can
    // replace.
    const std::string enemyId = BattleStart::idText(jsonMember(row, "user_id"));
    const std::string hitId = BattleStart::idText(jsonMember(row, "hit_id"));
    OpponentCard* card = OpponentCard::create(
        target, kLevelLine, bindAlive(this, [this, enemyId, hitId](engine::Ref*) {
            BattleStart::hit(enemyId, hitId, BattleStart::showAnswerWhileAlive(this));
        }));
    if (!card) return nullptr;
    addApplicant(card, row);
    addReward(card, getInt64(jsonMember(row, "reward_coin")));
    card->setLowerButton(OpponentCard::spyButton(userId, userId));
    return card;
}

void BattleWantedListView::addApplicant(OpponentCard* card, const rapidjson::Value& row) {
    engine::Label* caption =
        ScreenLabel::text(VtLangHandler::valueForKey("Applicant") + ":", kApplicantFontSize,
                          engine::Vec2(0.0f, 0.5f), kApplicantPosition, card);
    // The name starts where the caption ends: a caption 90 wide puts it at x = 190.
    ScreenLabel::coloured(
        ScreenLabel::text(GameData::getString_json(row, "sender_name"), kApplicantFontSize,
                          engine::Vec2(0.0f, 0.5f),
                          engine::Vec2(kApplicantPosition.x + caption->getContentSize().width,
                                       kApplicantPosition.y),
                          card),
        ColorRole::kName);
}

// Anchored at its right edge, so a longer amount grows to the left from x = 450 and the edges line
// up from card to card.
void BattleWantedListView::addReward(OpponentCard* card, int64_t reward) {
    ScreenLabel::bold(ScreenLabel::coloured(
        ScreenLabel::label(VtCommonUtils::addCommas(reward, true), kNumberFont, kRewardFontSize,
                           engine::Vec2(1.0f, 0.5f), kRewardPosition, card),
        ColorRole::kAmount));
}
