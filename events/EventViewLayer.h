#pragma once

#include <span>
#include <string>

#include "core/Json.h"
#include "engine/Vec2.h"
#include "events/EventClock.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace engine {
class EditBox;
class Label;
class LayerColor;
class Node;
class ProgressTimer;
class Ref;
class Scale9Sprite;
class Sprite;
}  // namespace engine

struct EventKind;

// A label of the live view as one event lays it out.
struct EventLabelStyle {
    bool numberFont;  // the number font, else the text font of the language
    float size;
    bool outlined;
    engine::Vec2 position;
};

// A notice in the own rank box: its size, its width (0: none) and how it wraps, where it sits
// (its centre; x below 0: the box's centre).
struct EventNoticeStyle {
    float size;
    int width;
    bool wrapByDimensions;  // CommonLayer::setDimensions, left-aligned; else centred lines
    engine::Vec2 centre;
};

// One "%s: " caption of the own rank box with its figure 10 units right of it.
struct EventRankLine {
    const char* captionKey;
    const char* valueKey;
    engine::Vec2 position;
};

// What the three live views lay out and do differently, beside their top display, the
// requests they send and their Attack button.
struct EventViewStyle {
    const EventKind* kind;
    bool titleOutlined;
    // The status strip lies on the top display, else it is a row of its own under it.
    bool stripOnBoard;
    EventLabelStyle timeLabel;
    // The description: its width, its line spacing, whether it is wrapped with
    // CommonLayer::setDimensions (also again when the not-joined notice replaces it), and
    // whether it is placed before the rank box is filled.
    int descWidth;
    float descLineSpacing;
    bool descByDimensions;
    bool descPlacedAtOnce;
    // The not-joined notice that replaces the description is wrapped again at 580.
    bool rewrapsNotice;
    // The own rank box while the battle runs and the player takes part.
    std::span<const EventRankLine> battleRanks;
    bool valuesInTextFont;  // the ranks, points and point time, else the number font
    float pointCaptionSize;
    float pointTimeSize;
    engine::Vec2 pointTime;
    // The Attack button of a CommonButton, with its caption and "1" beside it on the box.
    engine::Vec2 attackButton;
    EventLabelStyle attackCaption;
    EventLabelStyle attackCount;
    // At the end: the final ranks of a player who took part, or the notice of one who did not;
    // and the waiting notice.
    std::span<const EventRankLine> endRanks;
    bool logsRewardParseError;
    EventNoticeStyle notJoinedNotice;
    EventNoticeStyle waitNotice;
    // The rank tab.
    enum class Selector { kTeams, kClans, kNone } selector;
    bool ranksByPosition;  // "Rank %d" by the row's place in the list, else the localised
                           // "Rank" by the count of ranked rows
    const char* unrankedText;
    bool outlinesRowNames;
    bool lastRowFirst;
    bool scrollsToTopAfterRebuild;
    bool tabClicks;  // the tab callback plays the click itself
    // The chat tab ends in a margin of 20.
    bool chatMargin = false;
    // The reward tab: its sections and their title (a format of the section number, or of the
    // clan war's place labels) at its size; whether the tier rows and the rank reward's title
    // and amount are outlined; the arena's tiers pay oil instead of units.
    int rewardSections = 0;
    bool rewardPlaceLabels = false;
    float rewardTitleSize = 23.0f;
    bool rewardRowsOutlined = false;
    bool rewardUnitOutlined = false;
    bool rewardsOil = false;
};

// The live view of a timed event (pages 23, 55, 58), built once from the event's view answer in
// m_commonDoc and never rebuilt: a new view answer makes a new view.
//
//   [header: back button, title]
//   [top display: team blocks, clan podium or arena map] (status strip: bar and battle clock)
//   [description]
//   [own rank box: ranks, battle points and Attack | notice | final ranks and reward]
//   [tab bar: rank, chat, reward]
//   [tab content]
//
// While the battle runs its clock (BattleTimer, 1 s) advances the stored offsets and battle
// points and shows them; when the battle time runs out it stops and asks for a fresh view. The
// rank tab lists the joined players of a team, clan or arena 20 a page.
class EventViewLayer : public CommonLayer {
public:
    // The tab ids of the tab bar.
    static constexpr int kTabRank = 0;
    static constexpr int kTabChat = 1;
    static constexpr int kTabReward = 2;
    static constexpr int kPrevTag = 1;
    static constexpr int kNextTag = 2;

    ~EventViewLayer() override;

    // The clock's 1 s tick; the argument is not read.
    void BattleTimer(float);
    // Back to the event's entry page, the clock stopped first.
    void clickHistoryBack(engine::Ref* sender);
    // The tab bar chose a tab: the rank tab asks for page 1 of the selected group, the chat tab
    // for the chat lines (only for a player with a record), the reward tab is drawn at once.
    void clickTab(int tabId);
    // Rebuilds the tab content for m_tabIndex.
    void selectTabRender();
    // The rank tab's rows into m_tabLayer.
    void renderRank();
    // A team or clan button (its tag the team or the clan id): page 1 of that group.
    void clickTeam(engine::Ref* sender);
    // Prev (tag 1) and Next of the rank tab.
    void movePage(engine::Ref* sender);
    // Every join_users and chat answer of the view.
    void responseBattleTab(const std::string& answer);
    // The answer of Attack: the result page on success, else the view stays with its clock.
    void responseBattleProc(const std::string& answer);
    // The chat tab's OK: the trimmed line, for a player with a record of the event.
    void onSubmit(engine::Ref* sender);
    // The chat tab and the reward tab, drawn into m_tabLayer, and the reward of a finished
    // event in the rank box.
    void renderChat();
    void renderReward();
    void renderRewardUnit(engine::Node* box, int row, const rapidjson::Value& reward);
    // One tier row of the reward tab: its text, gems, and the unit grade and count (the arena:
    // the oil, with a count of 0).
    void renderWorldBossRewardRow(const std::string& tier, int gems, int unitGrade, int unitCount);

    const EventKind& getKind() const;
    int getTabIndex() const { return m_tabIndex; }
    int getSelectedTeam() const { return m_selectedTeam; }
    bool isJoined() const { return m_joined; }
    int getStatus() const { return m_status; }
    engine::ProgressTimer* getStatusBar() const { return m_statusBar; }
    engine::Label* getTimeLabel() const { return m_timeLabel; }
    engine::Scale9Sprite* getRankBox() const { return m_rankBox; }
    engine::Label* getBattlePointLabel() const { return m_battlePointLabel; }
    engine::Label* getPointTimeLabel() const { return m_pointTimeLabel; }
    engine::Node* getTabLayer() const { return m_tabLayer; }
    engine::EditBox* getChatEditBox() const { return m_chatEditBox; }
    const rapidjson::Document& getTabDocument() const { return m_tabDoc; }

protected:
    explicit EventViewLayer(const EventViewStyle& style) : m_style(style) {}

    // The colour layer, m_tabIndex 0, then renderInit.
    bool initView();
    void renderInit();

    // The top display, a sprite that the view adds as a row.
    virtual engine::Sprite* renderTopDisplay() = 0;
    // The join_users request of m_selectedTeam and m_rankPage, and the chat request with the
    // player's record (sendChat); both answer to responseBattleTab.
    virtual void requestJoinUsers() = 0;
    // The Attack button of the running battle in the rank box.
    virtual void addAttackButton() = 0;
    // The tab bar as a row (and what it needs after the divider row).
    virtual void addTabBar();
    virtual void afterDivider() {}

    // A CommonButton Attack with the caption and the "1" on the box, as the style places them.
    void addBoxAttackButton(CommonButton::Callback onAttack);
    // The tab bar's texts: "TabRank#Chat#Reward" localised.
    static std::string tabLabels();
    // The join_users and chat answers' callback, bound to the view.
    std::function<void(const std::string&)> tabCallback();
    // Attack: the overlay, then the event's battle_proc (the arena names its opponent).
    void sendAttack(int enemyId);
    // The chat request of the player's record with a line (empty: only the lines).
    virtual void sendChat(const rapidjson::Value& ownRecord, const std::string& msg) = 0;
    // The player's team for the highlight: the record's group, -1 without a record.
    int ownGroup() const;
    // A label as the style lays it out, centred at origin + the style's position.
    static engine::Label* styledLabel(const std::string& shown, const EventLabelStyle& style,
                                      engine::Node* parent = nullptr, engine::Vec2 origin = {});
    // A caption in the text font (130 wide, left-aligned) and a figure in the number font (140
    // wide, right-aligned), centred at their points: the team blocks and the podium.
    static void addFigure(engine::Node* parent, const char* captionKey, engine::Vec2 caption,
                          int value, engine::Vec2 figure, bool highlighted);

    const EventViewStyle& m_style;
    rapidjson::Document m_tabDoc;
    int m_tabIndex = 0;
    int m_rankPage = 0;
    int m_selectedTeam = 0;
    bool m_joined = false;
    int m_status = 0;
    // Descendants of the view, which owns them.
    engine::ProgressTimer* m_statusBar = nullptr;
    engine::Label* m_timeLabel = nullptr;
    engine::Label* m_descLabel = nullptr;
    engine::Scale9Sprite* m_rankBox = nullptr;
    engine::Label* m_battlePointLabel = nullptr;
    engine::Label* m_pointTimeLabel = nullptr;
    CommonButton* m_attackButton = nullptr;
    engine::LayerColor* m_tabLayer = nullptr;
    engine::EditBox* m_chatEditBox = nullptr;

private:
    // A callback for an answer the view awaits. A battle time-out while any is awaited only
    // marks the fresh view as due: the view asks for it once the answer is handled, if the
    // view is still shown, so that no answer of the view is dropped for a rebuilt one.
    std::function<void(const std::string&)> awaiting(
        void (EventViewLayer::*handler)(const std::string&));
    void requestView();
    int m_awaitedAnswers = 0;
    bool m_viewDue = false;

    // renderInit's rows.
    void addHeaderRow();
    void readOwnRecord();
    void addStatusStrip(engine::Node* board);
    void addDescription();
    void fillRankBox();
    void fillRunningBox();
    void fillEndBox();
    void addRankLines(std::span<const EventRankLine> lines, const rapidjson::Value& record);
    void addNotice(const char* key, const EventNoticeStyle& style);
    void showDescNotice(const char* key);
    void addTabRows();
    void startClock();
    // One second of the clock on the stored detail and the player's record, shown.
    EventClock::Tick advanceClock();

    // The rank tab's rows (EventViewRank.cpp).
    void addTeamSelector();
    void addClanSelector();
    void addRankHeader(int count);
    void addRankRows(int count);
    void addRankRow(const rapidjson::Value& row, const std::string& rankText);
    void addPageButtons(int pages);
    std::string rankTextOf(const rapidjson::Value& row, int index, int& ranked) const;
    void sendRankRequest();
    void storeJoinUsers();
};
