// The boss fight's standings and tabs: the player's own figures, the damage and attack-count
// rankings 20 a page, the raid chat and the world boss's reward tables.

#include <string>

#include "battle/BossBattleView.h"
#include "battle/BossHealth.h"
#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/EncryptUtil.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/TypedText.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "popups/NewsBox.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"
#include "ui/ProfileThumb.h"
#include "ui/TextLabel.h"

namespace {
constexpr float kPagingStrip = 93.0f;
constexpr int kPrevTag = 1;
constexpr int kNextTag = 2;
constexpr int kChatMaxLength = 100;

const rapidjson::Value& member(const rapidjson::Value& object, const char* name) {
    return GameData::getSubDictionary_json(object, name);
}

// Handed out for writing too, because responseBattleTab stores new counts and rows in it. The
// helpers below look their part up on each call instead of keeping it, so they follow a join
// document that an attack's answer has replaced.
rapidjson::Document& joinDocument() {
    return GameData::getInstance()->m_bossJoinDoc;
}

const rapidjson::Value& bossInfo() {
    return member(joinDocument(), "boss_info");
}

// Need not be an object: renderWorldBoss then shows "boss_battle_not_join" and ownShare counts the
// damage as 0, so check IsObject before relying on its members.
const rapidjson::Value& myInfo() {
    return member(joinDocument(), "battle_my_info");
}

MainView* mainView() {
    return MainView::runningMainView();
}

int battleId() {
    return getInt(member(bossInfo(), "battle_id"));
}

std::string rankText(int rank) {
    return TextFiller::fill(VtLangHandler::valueForKey("Rank"), {rank});
}

engine::Sprite* dividerRow() {
    engine::Sprite* divider = spriteOrPlaceholder("image/common/back_bg_line1.png");
    divider->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    divider->setPosition(0.0f, 0.0f);
    return divider;
}

// The picture's border of 36 stays unstretched on each side (640 - 72 = 568, 80 - 72 = 8), so only
// the middle grows to the asked height. Null when the picture can't be made; callers must check.
engine::Scale9Sprite* contentBox(float height) {
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(
        "image/common/box/box1.png", engine::Rect(0, 0, 640, 80), engine::Rect(36, 36, 568, 8));
    if (!box) return nullptr;
    box->setContentSize(engine::Size(640.0f, height));
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setPosition(0.0f, 0.0f);
    return box;
}

// A section bar with a filled-in text, as the standings and rankings head themselves.
engine::Sprite* sectionBar(const char* key, int count, float wrap) {
    engine::Sprite* bar = spriteOrPlaceholder("image/common/tap_section.png");
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    bar->setPosition(0.0f, 0.0f);
    engine::Label* caption =
        engine::Label::create(TextFiller::fill(VtLangHandler::valueForKey(key), {count}),
                              textFont(), 20.0f, engine::Size(wrap, 0.0f));
    TextLabel::leftMiddle(caption, 50.0f, bar->getContentSize().height / 2.0f);
    bar->addChild(caption);
    return bar;
}

// The nation portrait of a ranking row: a press tints it grey, a release opens the profile.
engine::Node* portraitButton(int nationId, int userId) {
    engine::Button* portrait =
        engine::Button::create(EncryptUtil::string_format("image/leader/thum_%02d.png", nationId));
    if (!portrait) return nullptr;
    // No zoom on a press, as the grey tint set in the listener is the feedback.
    portrait->setZoomScale(0.0f);
    portrait->setPosition(75.0f, 75.0f);
    // The user id is captured by value: the listener lives as long as the card, while the row it
    // came from can be overwritten in the join document by a later answer.
    portrait->addTouchEventListener(
        [userId](engine::Ref* sender, engine::Button::TouchEventType type) {
            auto* button = static_cast<engine::Button*>(sender);
            if (type == engine::Button::TouchEventType::Began) button->setColor(ColorRole::kDim);
            if (type == engine::Button::TouchEventType::Cancelled) {
                button->setColor(engine::Color3B::WHITE);
            }
            // Only a release on the portrait goes on to the profile. A touch that ends elsewhere
            // arrives as Cancelled, which has just restored the colour, so a drag across the list
            // opens nothing.
            if (type != engine::Button::TouchEventType::Ended) return;
            button->setColor(engine::Color3B::WHITE);
            GameData::playEffect(CommonButton::kClickSound);
            if (MainView* view = mainView()) view->movePage(kPageIndexProfile, false, userId, -1);
        });
    return portrait;
}

// How the rows of a ranking tab read: by attack count or by damage, the damage also as a share
// of a summoned boss's health.
struct RankingKind {
    bool attackCount;
    bool worldBoss;
    // Full health, the divisor for the share and the bar. Read only for damage rows of a summoned
    // boss, so its value has no effect on the other rankings.
    int64_t hp;
};

// The place of a ranking row (" - " for one without a figure), the player's name, level and
// nation.
void addRankingNames(engine::Node* card, const rapidjson::Value& row, const std::string& rank,
                     bool attackCount) {
    card->addChild(
        TextLabel::leftMiddle(TextLabel::create(rank, textFont(), 18.0f, ColorRole::kName), 140.0f,
                              105.0f),
        2);
    card->addChild(
        TextLabel::leftMiddle(TextLabel::create(GameData::getString_json(row, "user_name"),
                                                textFont(), 18.0f, ColorRole::kName),
                              140.0f, 75.0f),
        2);
    engine::Label* level = TextLabel::create(
        TextFiller::fill("%s %d %s",
                         {VtLangHandler::valueForKey("Lv."), getInt(member(row, "level")),
                          GameData::getNationName(getInt(member(row, "nation_id")))}),
        textFont(), 18.0f);
    if (!attackCount) CommonLayer::bold(level, 0.5f);
    card->addChild(TextLabel::leftMiddle(level, 140.0f, 45.0f));
}

// The boss's health bar beside a damage figure, filled by the share the damage took.
engine::Sprite* damageBar(int64_t damage, int64_t hp) {
    engine::Sprite* frame = spriteOrPlaceholder("image/boss/hp_bar.png");
    frame->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    frame->setPosition(610.0f, 65.0f);
    auto* bar = engine::ProgressTimer::create(spriteOrPlaceholder("image/boss/hp_bar1.png"));
    // Midpoint at the left and change along x only: the bar grows from left to right at full
    // height.
    bar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    // The damage goes in where barPercent takes the remaining health, so the bar shows what the
    // player took away: 2500 of 10000 fills a quarter. The result is held to 0 to 100, so damage
    // above the health still gives a full bar.
    bar->setPercentage(BossHealth::barPercent(damage, hp));
    bar->setPosition(Common::getCP(frame));
    frame->addChild(bar);
    return frame;
}

// The row's figure at its right: a summoned boss's damage with its share and bar.
void addRankingFigure(engine::Node* card, int64_t value, const RankingKind& kind) {
    std::string figure = VtCommonUtils::addCommas(value, false);
    float figureY = 65.0f;
    // Only here does the figure carry a share, such as 25.0% for 2500 of 10000, and move up from
    // 65 to 95 to make room for the bar at 65.
    if (!kind.attackCount && !kind.worldBoss) {
        figure =
            TextFiller::fill("%s (%.1f%%)", {figure, BossHealth::damagePercent(value, kind.hp)});
        figureY = 95.0f;
        card->addChild(damageBar(value, kind.hp));
    }
    engine::Label* figureLabel = TextLabel::create(figure, kNumberFont, 18.0f);
    figureLabel->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    figureLabel->setPosition(kind.attackCount ? 610.0f : 600.0f, figureY);
    card->addChild(figureLabel);
}

// One player's card of a ranking at its place; null without the box picture.
engine::Scale9Sprite* rankingCard(const rapidjson::Value& row, int place, const RankingKind& kind) {
    engine::Scale9Sprite* card = contentBox(150.0f);
    if (!card) return nullptr;
    const int64_t value = getInt64(member(row, kind.attackCount ? "attack_count" : "damage"));
    if (engine::Node* portrait =
            portraitButton(getInt(member(row, "nation_id")), getInt(member(row, "user_id")))) {
        card->addChild(portrait);
    }
    // The place comes from the row's position in the list, not from the answer. A player whose
    // figure is 0 gets " - " but still takes up a position, so the rows after it count on.
    addRankingNames(card, row, value >= 1 ? rankText(place) : " - ", kind.attackCount);
    addRankingFigure(card, value, kind);
    return card;
}

}  // namespace

// --- Standings ----------------------------------------------------------------------------------

void BossBattleView::addSectionBar(float wrap) {
    engine::Sprite* bar = sectionBar(
        "boss_join_user_desc", getInt(member(joinDocument(), "battle_join_users_count")), wrap);
    CommonLayer::addChildRow(this, bar, 10.0f);
    // m_headerHeight sums the rows above the tab bar, each with its gap. selectTabRender passes it
    // to resizeScrollView after a tab is picked, so a new row up here must add its height too.
    m_headerHeight += bar->getContentSize().height + 10.0f;
}

engine::Label* BossBattleView::addStandingLine(const char* key, int64_t value) {
    engine::Label* line =
        TextLabel::create(VtLangHandler::valueForKey(key) + ": ", textFont(), 18.0f);
    TextLabel::leftMiddle(line, 40.0f, line->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(this, line, 5.0f);
    m_headerHeight += line->getContentSize().height + 5.0f;
    // At x = the line's width + 50 on the screen: the line starts at 40.
    engine::Label* figure = TextLabel::create(VtCommonUtils::addCommas(value, true), kNumberFont,
                                              18.0f, ColorRole::kWin);
    // The figure is a child of its line, so it moves with the row and its position is relative to
    // the line. The caller may keep it to rewrite the number later, as renderBoss does for two of
    // the four lines.
    line->addChild(TextLabel::leftMiddle(figure, line->getContentSize().width + 10.0f,
                                         line->getContentSize().height / 2.0f));
    return figure;
}

// The player's damage of a summoned boss and its share of the reward.
BossBattleView::OwnShare BossBattleView::ownShare() const {
    // A player without an own record or a damage figure counts as 0, which also makes the share 0.
    // With 2500 damage on a boss of 10000 hp and a reward of 300 the share is 300 * 0.25 = 75.
    const int64_t damage = myInfo().IsObject() && myInfo().HasMember("damage")
                               ? getInt64(member(myInfo(), "damage"))
                               : 0;
    return {damage, BossHealth::rewardShare(damage, getInt64(member(bossInfo(), "hp")),
                                            getInt64(member(bossInfo(), "reward")))};
}

void BossBattleView::renderBoss() {
    addSectionBar(600.0f);
    const OwnShare own = ownShare();
    addStandingLine("boss_total_reward", getInt64(member(bossInfo(), "reward")));
    m_myBossDamageFigure = addStandingLine("my_boss_damage", own.damage);
    m_myBossRewardFigure = addStandingLine("my_boss_reward", own.reward);
    addStandingLine("summon_bonus", getInt64(member(bossInfo(), "summon_reward")));
    addTabBar("Damage#Chat", "9#10", 10.0f);
}

// The summoned boss's own lines from the attack's answer, as the world boss's personal lines
// are rewritten: the figures of the join would stay on screen otherwise.
void BossBattleView::writeOwnShareLines() {
    // Both figures are set by renderBoss; without it there is nothing to rewrite.
    if (!m_myBossDamageFigure || !m_myBossRewardFigure) return;
    const OwnShare own = ownShare();
    m_myBossDamageFigure->setString(VtCommonUtils::addCommas(own.damage, true));
    m_myBossRewardFigure->setString(VtCommonUtils::addCommas(own.reward, true));
}

void BossBattleView::renderWorldBoss() {
    addSectionBar(540.0f);
    if (!myInfo().IsObject()) {
        // On this path the personal labels are not built, and writeWorldPersonalLines returns when
        // it finds them null.
        engine::Label* notJoined = TextLabel::create(
            VtLangHandler::valueForKey("boss_battle_not_join"), textFont(), 18.0f, ColorRole::kWin);
        TextLabel::leftMiddle(notJoined, 50.0f, notJoined->getContentSize().height / 2.0f);
        CommonLayer::addChildRow(this, notJoined, 5.0f);
        m_headerHeight += notJoined->getContentSize().height + 5.0f;
    } else {
        addWorldPersonalLines();
    }
    // The two lists pair up by position: page 9 is damage, 11 the attack count, 10 the chat and 12
    // the rewards. The order on screen is that of the list, not of the numbers.
    addTabBar("Damage#attack_count#Chat#Reward", "9#11#10#12", 20.0f);
}

void BossBattleView::addWorldPersonalLines() {
    // Pointers to the member slots, so that one loop can create and store the labels; index i
    // pairs a line with its own rank label.
    engine::Label** lines[] = {&m_myDamageLabel, &m_myAttackCountLabel};
    engine::Label** ranks[] = {&m_damageRankLabel, &m_attackCountRankLabel};
    for (int i = 0; i < 2; ++i) {
        *lines[i] = TextLabel::create("", textFont(), 18.0f);
        TextLabel::leftMiddle(*lines[i], 40.0f, 0.0f);
        *ranks[i] = TextLabel::create("", textFont(), 18.0f, ColorRole::kWin);
        (*ranks[i])->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    }
    // The texts must be in before the loop below, which takes each label's height for its y and
    // for m_headerHeight; an empty label would give the wrong size.
    writeWorldPersonalLines();
    for (int i = 0; i < 2; ++i) {
        (*lines[i])->setPositionY((*lines[i])->getContentSize().height / 2.0f);
        CommonLayer::addChildRow(this, *lines[i], 5.0f);
        m_headerHeight += (*lines[i])->getContentSize().height + 5.0f;
        // Unlike a standing line's figure, the rank is a child of the screen itself and not of its
        // line, so it needs placing again whenever the line moves or changes width.
        addChild(*ranks[i]);
    }
    // writeWorldPersonalLines has placed the ranks already, but when the lines still stood at y 0.
    // Now that the lines have their rows, the y is read again.
    placeRankLabel(m_damageRankLabel, m_myDamageLabel);
    placeRankLabel(m_attackCountRankLabel, m_myAttackCountLabel);
}

void BossBattleView::placeRankLabel(engine::Label* rank, const engine::Label* line) {
    if (rank && line) rank->setPosition(line->getContentSize().width + 50.0f, line->getPositionY());
}

// The world boss's personal lines from battle_my_info, as built and after each attack.
void BossBattleView::writeWorldPersonalLines() {
    // addWorldPersonalLines creates all four labels together, so these two being set means the
    // rank labels below are set as well.
    if (!m_myDamageLabel || !m_myAttackCountLabel) return;
    const rapidjson::Value& mine = myInfo();
    m_myDamageLabel->setString(VtLangHandler::valueForKey("my_damage") + ": " +
                               VtCommonUtils::addCommas(getInt64(member(mine, "damage")), false));
    m_damageRankLabel->setString("[" + rankText(getInt(member(mine, "damage_rank"))) + ", " +
                                 GameData::getString_json(mine, "damage_rank_rate") + "%]");
    m_myAttackCountLabel->setString(
        VtLangHandler::valueForKey("my_attack_count") + ": " +
        VtCommonUtils::addCommas(getInt64(member(mine, "attack_count")), false));
    m_attackCountRankLabel->setString(
        "[" + rankText(getInt(member(mine, "attack_count_rank"))) + ", " +
        GameData::getString_json(mine, "attack_count_rank_rate") + "%]");
    // New figures can make the lines wider or narrower, so the ranks have to follow after each
    // rewrite.
    placeRankLabel(m_damageRankLabel, m_myDamageLabel);
    placeRankLabel(m_attackCountRankLabel, m_myAttackCountLabel);
}

// Keys and pages are lists separated by '#' and matched by position, so both need the same number
// of entries. Only the keys are translated, one by one, and then joined again; a translation that
// held a '#' itself would shift the pairs.
void BossBattleView::addTabBar(const char* keys, const char* pages, float gap) {
    std::string labels;
    for (const std::string& key : split(keys, '#')) {
        labels += (labels.empty() ? "" : "#") + VtLangHandler::valueForKey(key.c_str());
    }
    m_tabBar = CommonTab2::create(
        labels, pages,
        [this](int page) {
            GameData::playEffect(CommonButton::kClickSound);
            selectIndex(page);
        },
        m_tab);
    if (m_tabBar) {
        m_tabBar->setPosition(0.0f, 0.0f);
        CommonLayer::addChildRow(this, m_tabBar, gap);
    }
    CommonLayer::addChildRow(this, dividerRow(), 0.0f);
}

// --- Tabs ---------------------------------------------------------------------------------------

void BossBattleView::selectIndex(int tab) {
    m_scrollToTop = false;
    // A tab opens at its first page. Page and tab are set before the request goes out, because
    // responseBattleTab and the ranking rows read them once the answer is here.
    m_page = 1;
    m_tab = tab;
    // The reward tables are already in the join document, so this tab is drawn at once with no
    // request and no loading screen.
    if (tab == kTabReward) {
        selectTabRender();
        return;
    }
    if (MainView* view = mainView()) view->loadingStart(true);
    GameData* store = GameData::getInstance();
    const auto callback = bindAlive(this, &BossBattleView::responseBattleTab);
    if (tab == kTabChat) {
        store->getBattleChat(callback, battleId(), "");
    } else {
        // The 1 is the page and matches m_page above. The last argument picks the ranking: 2 for
        // the attack count, 1 for damage.
        store->getBattleJoinUsers(callback, battleId(), 1, tab == kTabAttackCount ? 2 : 1);
    }
}

void BossBattleView::responseBattleTab(const std::string& answer) {
    // Ended before the answer is parsed, so a failed answer doesn't leave the loading screen up.
    if (MainView* view = mainView()) view->loadingEnd(nullptr);
    // Parsed into a local document first: a failed answer returns before the swap and leaves
    // m_tabDoc with the last good one. The swap hands over the values together with their
    // allocator, without a copy.
    rapidjson::Document parsed;
    if (!AnswerParser::parse(parsed, answer)) {
        GameData::alertFailHttpRequest();
        return;
    }
    m_tabDoc.Swap(parsed);
    rapidjson::Document& join = joinDocument();
    // The rankings are drawn from the join document, so their count and rows are stored back
    // there. The chat is drawn straight from m_tabDoc and skips this. Members are only overwritten
    // where the join document already has them; none are added.
    if (m_tab != kTabChat && join.IsObject()) {
        const rapidjson::Value& count = member(m_tabDoc, "battle_join_users_count");
        auto stored = join.FindMember("battle_join_users_count");
        if (!count.IsNull() && stored != join.MemberEnd()) stored->value.SetInt(getInt(count));
        const rapidjson::Value& rows = member(m_tabDoc, "battle_join_users");
        auto storedRows = join.FindMember("battle_join_users");
        if (rows.IsArray() && storedRows != join.MemberEnd()) {
            // The new rows live in m_tabDoc's memory, which goes away with the next answer, so
            // they can't simply be hung into the join document; it is passed along as the owner of
            // the merged values.
            GameData::getInstance()->mergeDocument(storedRows->value, rows, join);
        }
    }
    selectTabRender();
}

void BossBattleView::selectTabRender() {
    // The gap of 10 is the one the content is added with at the end of this method; change the two
    // together.
    CommonLayer::removeChildRow(this, m_tabContent, 10.0f);
    // Starts transparent and with no height; the render methods fill it row by row. It joins the
    // screen only after that, when its height is final.
    m_tabContent = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 640.0f, 0.0f);
    switch (m_tab) {
        case kTabChat:
            renderChat();
            break;
        case kTabAttackCount:
            renderAttackCountList();
            break;
        case kTabReward:
            renderWorldBossReward();
            break;
        default:
            renderDamageList();
            break;
    }
    CommonLayer::addChildRow(this, m_tabContent, 10.0f);
    if (MainView* view = mainView()) {
        // Until selectIndex clears the flag the view goes to the top with an offset of 0. After a
        // tab was picked it gets the header's height instead, so the player is not thrown back to
        // the top.
        view->resizeScrollView(m_scrollToTop, m_scrollToTop ? 0.0f : m_headerHeight);
    }
}

// --- Rankings -----------------------------------------------------------------------------------

void BossBattleView::renderDamageList() {
    addRankingRows(false);
}

void BossBattleView::renderAttackCountList() {
    addRankingRows(true);
}

void BossBattleView::addRankingRows(bool attackCount) {
    const int joined = getInt(member(joinDocument(), "battle_join_users_count"));
    // Rounds up: 40 players make 2 pages, 41 make 2 + 1 = 3, and none make 0.
    const int pages = joined / kRowsPerPage + (joined % kRowsPerPage != 0 ? 1 : 0);
    CommonLayer::addChildRow(m_tabContent, sectionBar("boss_result_desc", joined, 540.0f),
                             attackCount ? 10.0f : 0.0f);
    const RankingKind kind{attackCount, getInt(member(bossInfo(), "type")) == kWorldBossType,
                           getInt64(member(bossInfo(), "hp"))};
    const rapidjson::Value& rows = member(joinDocument(), "battle_join_users");
    const rapidjson::SizeType count = rows.IsArray() ? rows.Size() : 0;
    for (rapidjson::SizeType index = 0; index < count; ++index) {
        // The rows are those of the current page only, so the earlier pages are counted in: the
        // first row of page 3 is (3 - 1) * 20 + 0 + 1 = 41.
        const int place = (m_page - 1) * kRowsPerPage + static_cast<int>(index) + 1;
        if (engine::Node* card = rankingCard(rows[index], place, kind)) {
            CommonLayer::addChildRow(m_tabContent, card, 10.0f);
        }
    }
    // A single page needs no strip. With nobody joined pages is 0 and the strip is added, but on
    // page 1 it holds no button.
    if (pages != 1) addPagingStrip(pages);
}

void BossBattleView::addPagingStrip(int pages) {
    // A row without a node only reserves height. The buttons are then put into that space at y 46,
    // half of the 93, which is why the strip has to come first.
    CommonLayer::addChildRow(m_tabContent, nullptr, kPagingStrip);
    const auto addButton = [this](const char* key, int tag, float x) {
        CommonButton* button =
            CommonButton::create(VtLangHandler::valueForKey(key), "image/common/btn_07", this,
                                 &BossBattleView::movePage, 25, tag);
        if (!button) return;
        button->setPosition(x, 46.0f);
        m_tabContent->addChild(button, 1);
    };
    // On page 1 of 3 only Next shows, on page 2 both, on page 3 only Prev. The tag tells movePage
    // which of them was pressed.
    if (m_page >= 2) addButton("Prev", kPrevTag, 90.0f);
    if (pages > m_page) addButton("Next", kNextTag, 550.0f);
}

// --- Chat ---------------------------------------------------------------------------------------

void BossBattleView::renderChat() {
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(
        "image/common/box/text_box.png", engine::Rect(0, 0, 25, 22), engine::Rect(12, 10, 1, 2));
    // Without the picture a plain box takes its place, so the edit field still has a parent and
    // the chat stays usable.
    if (!box) box = engine::Scale9Sprite::create();
    box->setContentSize(engine::Size(480.0f, 74.0f));
    box->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    box->setPosition(20.0f, 35.0f);
    // A new field on each render, 10 smaller than the box on every side. The answer to a sent
    // message redraws the tab, so the field is empty again afterwards.
    m_chatBox = engine::EditBox::create(engine::Size(460.0f, 54.0f));
    m_chatBox->setFontColor(engine::Color3B::BLACK);
    m_chatBox->setFontSize(30.0f);
    m_chatBox->setMaxLength(kChatMaxLength);
    m_chatBox->setPosition(Common::getCP(box));
    box->addChild(m_chatBox);
    CommonLayer::addChildRow(m_tabContent, box, 20.0f);
    engine::Label* limit = TextLabel::create(VtLangHandler::valueForKey("message_max_length"),
                                             textFont(), 18.0f, ColorRole::kHint);
    CommonLayer::addChildRow(m_tabContent, TextLabel::leftMiddle(limit, 20.0f, 10.0f), 10.0f);
    if (CommonButton* ok = CommonButton::create(VtLangHandler::valueForKey("OK"), this,
                                                &BossBattleView::onSubmit, 25, 0)) {
        // The y is read from the box after the rows were added and not taken from the 35 set
        // above, so the button stays level with the field.
        ok->setPosition(572.0f, box->getPositionY());
        m_tabContent->addChild(ok, 1);
    }
    const rapidjson::Value& lines = member(m_tabDoc, "battle_msg_list");
    // An answer without a message list still leaves the input field and its button on screen.
    if (!lines.IsArray()) return;
    for (const auto& line : lines.GetArray()) {
        CommonLayer::addChildRow(m_tabContent, NewsBox::create(line), 10.0f);
    }
}

void BossBattleView::onSubmit(engine::Ref*) {
    if (!m_chatBox) return;
    const std::string typed = TypedText::trimmed(m_chatBox->getText());
    // The trimmed text is put back so that the field shows what will be sent. Input of blanks only
    // ends up empty and stops here, before the loading screen starts.
    m_chatBox->setText(typed);
    if (typed.empty()) return;
    if (MainView* view = mainView()) view->loadingStart(true);
    // The same request and the same answer method as opening the chat tab, so the list is redrawn
    // with whatever messages the answer brings.
    GameData::getInstance()->getBattleChat(bindAlive(this, &BossBattleView::responseBattleTab),
                                           battleId(), typed);
}

// --- Rewards ------------------------------------------------------------------------------------

void BossBattleView::renderWorldBossReward() {
    // An array of two lists matched to the titles by index: 0 for damage, 1 for the attack count.
    // A missing list leaves its title standing with no rows under it.
    const rapidjson::Value& lists = member(joinDocument(), "reward_data");
    const char* titles[] = {"damage_reward", "attack_count_reward"};
    for (rapidjson::SizeType list = 0; list < 2; ++list) {
        engine::Label* title = TextLabel::create(VtLangHandler::valueForKey(titles[list]),
                                                 textFont(), 20.0f, ColorRole::kWin);
        if (list == 1) CommonLayer::bold(title, 0.5f);
        CommonLayer::addChildRow(
            m_tabContent,
            TextLabel::leftMiddle(title, 40.0f, title->getContentSize().height / 2.0f), 5.0f);
        if (lists.IsArray() && lists.Size() > list && lists[list].IsArray()) {
            for (const auto& tier : lists[list].GetArray()) {
                renderWorldBossRewardRow(
                    GameData::getString_json(tier, "index"), getInt(member(tier, "gems")),
                    getInt(member(tier, "unit_grade")), getInt(member(tier, "unit_count")));
            }
        }
        CommonLayer::addChildRow(m_tabContent, nullptr, 10.0f);
    }
}

void BossBattleView::renderWorldBossRewardRow(const std::string& index, int gems, int unitGrade,
                                              int unitCount) {
    engine::Label* first = TextLabel::create(index, kNumberFont, 18.0f);
    CommonLayer::bold(first, 0.5f);
    TextLabel::leftMiddle(first, 40.0f, first->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(m_tabContent, first, 5.0f);
    // Read only after addChildRow has placed the row. The icon and the texts are added beside it
    // directly, without rows of their own, and share this y.
    const float y = first->getPositionY();
    engine::Sprite* icon = spriteOrPlaceholder("image/common/icon_cash.png");
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    icon->setPosition(380.0f, y);
    m_tabContent->addChild(icon);
    float x = icon->getBoundingBox().getMaxX() + 5.0f;
    // Captures x by reference, so each part moves the start of the next one along by its own
    // width; the order of the calls is the order on screen.
    const auto addBeside = [this, &x, y](engine::Label* part) {
        CommonLayer::bold(part, 0.5f);
        TextLabel::leftMiddle(part, x, y);
        m_tabContent->addChild(part);
        x += part->getContentSize().width;
    };
    // The comma goes in only when a unit follows. Gems 300, grade 3 and count 2 give "300, ", the
    // text of grade_name_3 and "X2"; with grade 0 the row ends at "300".
    addBeside(TextLabel::create(TextFiller::fill(unitGrade >= 1 ? "%d, " : "%d", {gems}),
                                kNumberFont, 18.0f));
    if (unitGrade < 1) return;
    addBeside(TextLabel::create(
        VtLangHandler::valueForKey(EncryptUtil::string_format("grade_name_%d", unitGrade).c_str()),
        textFont(), 18.0f, GameData::getGradeColor(unitGrade)));
    addBeside(TextLabel::create(TextFiller::fill("X%d", {unitCount}), kNumberFont, 18.0f));
}

void BossBattleView::renderWorldBossRewardUnit(engine::Node* box, int line,
                                               const rapidjson::Value& reward) {
    if (MainView* view = mainView()) view->refresh_pTopUserInfoLayer();
    const float base = 80.0f * static_cast<float>(line);
    engine::Label* title = TextLabel::create(
        VtLangHandler::valueForKey(line == 0 ? "damage_reward" : "attack_count_reward"), textFont(),
        18.0f);
    box->addChild(TextLabel::leftMiddle(title, 40.0f, base + 70.0f));
    engine::Sprite* icon = spriteOrPlaceholder("image/common/icon_cash.png");
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    icon->setPosition(40.0f, base + 45.0f);
    box->addChild(icon);
    float x = icon->getBoundingBox().getMaxX() + 5.0f;
    engine::Label* cash = TextLabel::create(
        TextFiller::fill("%d ", {getInt(member(reward, "cash"))}), kNumberFont, 18.0f);
    box->addChild(TextLabel::leftMiddle(cash, x, base + 45.0f));
    x += cash->getContentSize().width;
    const rapidjson::Value& units = member(reward, "unit");
    // A reward without units ends after the cash, and units[0] below needs at least one entry.
    if (!units.IsArray() || units.Empty()) return;
    // One grade stands for the whole list: name and colour come from the first unit, while the
    // count is that of all units.
    const int grade = getInt(member(units[0], "grade"));
    engine::Label* gradeName = TextLabel::create(
        VtLangHandler::valueForKey(EncryptUtil::string_format("grade_name_%d", grade).c_str()),
        textFont(), 18.0f, GameData::getGradeColor(grade));
    box->addChild(TextLabel::leftMiddle(gradeName, x, base + 45.0f));
    x += gradeName->getContentSize().width;
    box->addChild(TextLabel::leftMiddle(
        TextLabel::create(TextFiller::fill("X%d", {static_cast<int>(units.Size())}), kNumberFont,
                          18.0f),
        x, base + 45.0f));
    for (rapidjson::SizeType k = 0; k < units.Size(); ++k) {
        const rapidjson::Value& unit = units[k];
        ProfileThumb* thumb = ProfileThumb::create(
            getInt(member(unit, "unit_id")), getInt(member(unit, "unit_type")),
            getInt(member(unit, "grade")), getInt(member(unit, "plus")), false);
        if (!thumb) continue;
        thumb->setScale(0.7f);
        // The x comes from the index (480, 560, 640 and so on), so a thumb that could not be made
        // leaves its place empty and the others don't move.
        thumb->setPosition(480.0f + 80.0f * static_cast<float>(k), base + 50.0f);
        box->addChild(thumb);
    }
}
