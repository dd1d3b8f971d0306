// The live view's page: the header, the top display with the status strip, the description, the
// own rank box by the event's status, the tab bar, and the clock that keeps them current.

#include "events/EventViewLayer.h"

#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/WeakRef.h"
#include "events/EventAttack.h"
#include "events/EventClock.h"
#include "events/EventRecords.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonTab2.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kTitleSize = 25.0f;
constexpr float kBackX = 90.0f;
constexpr const char* kBackImage = "image/common/btn_back";
constexpr const char* kStripPicture = "image/team_battle/team_bg0.png";
constexpr const char* kBarPicture = "image/team_battle/team_bg_bar.png";
// In the strip's own coordinates, because the bar is added as the strip's child. The strip can
// therefore lie on the top display or in a row of its own without this point changing.
constexpr engine::Vec2 kBarCentre{396.0f, 28.0f};
constexpr float kDescSize = 20.0f;
constexpr float kDescX = 40.0f;
constexpr int kNoticeWidth = 580;
constexpr engine::Size kRankBoxSize{640.0f, 155.0f};
constexpr float kRankSize = 20.0f;
constexpr float kValueGap = 10.0f;
constexpr engine::Vec2 kPointCaption{40.0f, 35.0f};
constexpr const char* kDivider = "image/common/back_bg_line1.png";
constexpr float kRowGap = 10.0f;
// Button, caption and count are all children of the rank box, so this order keeps the two texts
// drawn above the button.
constexpr float kAttackZ = 100.0f;

}  // namespace

// With the default null parent the label comes back unattached, and the caller adds it itself.
// addBoxAttackButton uses this to give its labels a z order.
engine::Label* EventViewLayer::styledLabel(const std::string& shown, const EventLabelStyle& style,
                                           engine::Node* parent, engine::Vec2 origin) {
    engine::Label* label =
        ScreenLabel::label(shown, style.numberFont ? kNumberFont : textFont(), style.size,
                           engine::Vec2(0.5f, 0.5f), origin + style.position, parent);
    if (style.outlined) ScreenLabel::bold(label);
    return label;
}

namespace {

// A caption anchored at the middle of its left edge, and its figure 10 units right of its end.
engine::Label* captionWithValue(const std::string& caption, float captionSize,
                                const std::string& value, const std::string& valueFont,
                                float valueSize, engine::Vec2 position, engine::Node* parent) {
    // The caption has to exist first, since its measured width places the figure. A caption 120
    // wide at x 40 puts the figure's left edge at 40 + 120 + 10 = 170. The figure is returned, so
    // a caller that colours or stores the result gets the figure and not the caption.
    engine::Label* left =
        ScreenLabel::text(caption, captionSize, engine::Vec2(0.0f, 0.5f), position, parent);
    return ScreenLabel::label(
        value, valueFont, valueSize, engine::Vec2(0.0f, 0.5f),
        engine::Vec2(position.x + left->getContentSize().width + kValueGap, position.y), parent);
}

// Can be null, so callers in this class test the result before using it.
MainView* mainView() {
    return MainView::runningMainView();
}

}  // namespace

EventViewLayer::~EventViewLayer() = default;

// The style is held by reference, so the row handed to the constructor, and the kind it points to,
// must outlive the view.
const EventKind& EventViewLayer::getKind() const {
    return *m_style.kind;
}

bool EventViewLayer::initView() {
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), static_cast<float>(Common::kDesignWidth),
                       0.0f)) {
        return false;
    }
    // Must be set before renderInit, which hands it to the tab bar as the chosen tab.
    m_tabIndex = kTabRank;
    renderInit();
    return true;
}

// The order of the steps matters. The status strip sets m_status, which the rank box switches on;
// the description label must exist before fillRankBox, which may replace its text; and the record
// is read first because m_joined decides what goes into the box.
void EventViewLayer::renderInit() {
    if (MainView* view = mainView()) view->setMainBG(2);
    m_rankPage = 1;
    // A fallback for a player without a record; readOwnRecord replaces it with the player's own
    // group.
    m_selectedTeam = 1;
    addHeaderRow();
    readOwnRecord();
    engine::Sprite* board = renderTopDisplay();
    addChildRow(this, board, kRowGap);
    addStatusStrip(board);
    addDescription();
    m_rankBox = ScreenBoxes::contentBox(kRankBoxSize);
    // Once the event has ended, a record with 0 points counts as not having taken part. The box
    // then shows the not-joined notice instead of final ranks and reward. m_selectedTeam still
    // keeps the group read from that record.
    if (m_status == kEventStatusEnd) {
        const rapidjson::Value* record = EventRecords::ownRecord(getKind());
        if (record && EventRecords::number(*record, "point") == 0) m_joined = false;
    }
    fillRankBox();
    // Done after fillRankBox, because a notice may have replaced the text and changed the label's
    // height. A label 48 high gets y 24, which puts its lower edge at 0. Styles with
    // descPlacedAtOnce keep the y worked out from the first text.
    if (!m_style.descPlacedAtOnce) {
        m_descLabel->setPosition(kDescX, m_descLabel->getContentSize().height / 2.0f);
    }
    addChildRow(this, m_descLabel, kRowGap);
    addChildRow(this, m_rankBox, kRowGap);
    addTabRows();
}

void EventViewLayer::addHeaderRow() {
    engine::Sprite* header = ScreenBoxes::sectionBar();
    const float middle = header->getContentSize().height / 2.0f;
    engine::Label* title = ScreenLabel::text(
        VtLangHandler::valueForKey(getKind().titleKey), kTitleSize, engine::Vec2(0.5f, 0.5f),
        engine::Vec2(header->getContentSize().width / 2.0f, middle), header);
    if (m_style.titleOutlined) ScreenLabel::bold(title);
    // Without a button the header still becomes a row, with the title alone.
    if (CommonButton* back =
            CommonButton::create("", kBackImage, this, &EventViewLayer::clickHistoryBack, 25, 0)) {
        back->setPosition(kBackX, middle);
        header->addChild(back);
    }
    addChildRow(this, header, 0.0f);
}

void EventViewLayer::readOwnRecord() {
    m_joined = EventRecords::ownRecord(getKind()) != nullptr;
    if (m_joined) m_selectedTeam = ownGroup();
}

int EventViewLayer::ownGroup() const {
    const rapidjson::Value* record = EventRecords::ownRecord(getKind());
    return record ? EventRecords::number(*record, getKind().groupKey) : -1;
}

// Sets m_status as well as drawing the strip, so it has to run before anything that depends on the
// event's status. A null board makes the strip a row of its own even if the style wants it on the
// board.
void EventViewLayer::addStatusStrip(engine::Node* board) {
    engine::Sprite* strip = spriteOrPlaceholder(kStripPicture);
    const engine::Size size = strip->getContentSize();
    if (m_style.stripOnBoard && board) {
        strip->setPosition(size.width / 2.0f, size.height / 2.0f);
        board->addChild(strip);
    } else {
        strip->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        addChildRow(this, strip, kRowGap);
    }
    m_statusBar = engine::ProgressTimer::create(spriteOrPlaceholder(kBarPicture));
    m_statusBar->setType(engine::ProgressTimer::Type::Bar);
    // A midpoint at the left edge with a change rate along x only makes the bar fill from left to
    // right at full height.
    m_statusBar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    m_statusBar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    m_statusBar->setPosition(kBarCentre);
    strip->addChild(m_statusBar);

    const rapidjson::Value& detail = EventRecords::detail(getKind());
    const EventClock::Face face =
        EventClock::faceOf(EventRecords::number(detail, "start_time"),
                           EventRecords::number(detail, "end_time"), getKind().waitDisplay);
    m_status = face.status;
    if (m_status != kEventStatusWait) engine::Log::print("%s", getKind().statusNames[m_status]);
    m_statusBar->setPercentage(face.percentage);
    m_timeLabel = styledLabel(EventClock::battleTimeText(face.seconds), m_style.timeLabel, strip);
    // The tag holds the same seconds as the text, so the number can be read back without parsing
    // it. advanceClock updates both together.
    m_timeLabel->setTag(face.seconds);
}

// The text is wrapped in one of two ways: a width given at creation, with height 0 leaving the
// height to the text, or setDimensions afterwards. Wrapping and line spacing both come before the
// height is read for the position.
void EventViewLayer::addDescription() {
    m_descLabel = m_style.descByDimensions
                      ? engine::Label::create(VtLangHandler::valueForKey(getKind().runningKey),
                                              textFont(), kDescSize)
                      : engine::Label::create(
                            VtLangHandler::valueForKey(getKind().runningKey), textFont(), kDescSize,
                            engine::Size(static_cast<float>(m_style.descWidth), 0.0f));
    if (m_style.descByDimensions) setDimensions(m_descLabel, m_style.descWidth);
    if (m_style.descLineSpacing != 0.0f) m_descLabel->setLineSpacing(m_style.descLineSpacing);
    m_descLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
    m_descLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    if (m_style.descPlacedAtOnce) {
        m_descLabel->setPosition(kDescX, m_descLabel->getContentSize().height / 2.0f);
    }
}

// The points are the centres of fixed-width boxes, so the texts start or end half a width away. A
// caption point at x 100 starts its text at 100 - 65 = 35, and a figure point at x 300 ends its
// digits at 300 + 70 = 370, however many digits there are.
void EventViewLayer::addFigure(engine::Node* parent, const char* captionKey, engine::Vec2 caption,
                               int value, engine::Vec2 figure, bool highlighted) {
    engine::Label* name = engine::Label::create(VtLangHandler::valueForKey(captionKey), textFont(),
                                                18.0f, engine::Size(130.0f, 0.0f));
    name->setHorizontalAlignment(engine::TextHAlignment::Left);
    name->setPosition(caption);
    parent->addChild(name);
    engine::Label* number = engine::Label::create(std::to_string(value), kNumberFont, 18.0f,
                                                  engine::Size(140.0f, 0.0f));
    number->setHorizontalAlignment(engine::TextHAlignment::Right);
    number->setPosition(figure);
    if (highlighted) ScreenLabel::coloured(number, ColorRole::kWin);
    parent->addChild(number);
}

// --- The own rank box ---------------------------------------------------------------------------

void EventViewLayer::fillRankBox() {
    // Only the battle status starts the clock; a waiting or ended view stays as it was drawn.
    switch (m_status) {
        case kEventStatusBattle:
            if (m_joined) {
                fillRunningBox();
            } else {
                showDescNotice(getKind().noRecordKey);
            }
            // Comes after fillRunningBox, because for a joined player startClock advances at once
            // and writes into the point labels made there.
            startClock();
            break;
        case kEventStatusEnd:
            showDescNotice(getKind().endedKey);
            if (m_joined) {
                fillEndBox();
            } else {
                addNotice(getKind().notJoinedKey, m_style.notJoinedNotice);
            }
            break;
        // Takes every status other than battle and end, so the box is never left without a notice
        // here.
        default:
            addNotice(getKind().waitingKey, m_style.waitNotice);
            break;
    }
}

void EventViewLayer::showDescNotice(const char* key) {
    m_descLabel->setString(VtLangHandler::valueForKey(key));
    ScreenLabel::coloured(m_descLabel, ColorRole::kWin);
    // Only the battle notice is wrapped again. The ended notice goes through the same method but
    // keeps the wrapping the label already has.
    if (m_style.rewrapsNotice && m_status == kEventStatusBattle) {
        setDimensions(m_descLabel, kNoticeWidth);
    }
}

// Three layouts come from two fields. Width 400 without wrapByDimensions gives centred lines
// within 400; width 0 without it gives a label with no set width, also centred; wrapByDimensions
// creates the label without a width, then applies setDimensions and aligns it left.
void EventViewLayer::addNotice(const char* key, const EventNoticeStyle& style) {
    engine::Label* notice =
        style.width > 0 && !style.wrapByDimensions
            ? engine::Label::create(VtLangHandler::valueForKey(key), textFont(), style.size,
                                    engine::Size(style.width, 0.0f))
            : engine::Label::create(VtLangHandler::valueForKey(key), textFont(), style.size);
    if (style.wrapByDimensions) {
        setDimensions(notice, style.width);
        notice->setHorizontalAlignment(engine::TextHAlignment::Left);
    } else {
        notice->setHorizontalAlignment(engine::TextHAlignment::Center);
    }
    notice->setPosition(style.centre.x < 0.0f ? Common::getCP(m_rankBox) : style.centre);
    m_rankBox->addChild(notice);
}

void EventViewLayer::addRankLines(std::span<const EventRankLine> lines,
                                  const rapidjson::Value& record) {
    const std::string valueFont = m_style.valuesInTextFont ? textFont() : kNumberFont;
    for (const EventRankLine& line : lines) {
        // The colour goes to the figure alone, since captionWithValue returns the figure's label.
        ScreenLabel::coloured(
            captionWithValue(VtLangHandler::valueForKey(line.captionKey) + ": ", kRankSize,
                             std::to_string(EventRecords::number(record, line.valueKey)), valueFont,
                             kRankSize, line.position, m_rankBox),
            ColorRole::kName);
    }
}

void EventViewLayer::fillRunningBox() {
    // Dereferenced without a test, so this may run only while m_joined is true, which
    // readOwnRecord sets only when a record exists.
    const rapidjson::Value& record = *EventRecords::ownRecord(getKind());
    addRankLines(m_style.battleRanks, record);
    const std::string valueFont = m_style.valuesInTextFont ? textFont() : kNumberFont;
    const EventClock::Points points = EventClock::pointsOf(record);
    // This label and the point time's are kept as members because advanceClock rewrites them on
    // each tick. They stay null for a player who is not taking part.
    m_battlePointLabel = captionWithValue(VtLangHandler::valueForKey("BattlePoint"),
                                          m_style.pointCaptionSize, points.pointsText(), valueFont,
                                          m_style.pointCaptionSize, kPointCaption, m_rankBox);
    m_pointTimeLabel = ScreenLabel::coloured(
        ScreenLabel::label(points.pointTimeText, valueFont, m_style.pointTimeSize,
                           engine::Vec2(0.5f, 0.5f), m_style.pointTime, m_rankBox),
        ColorRole::kName);
    m_pointTimeLabel->setTag(points.pointSeconds);
    addAttackButton();
}

void EventViewLayer::addBoxAttackButton(CommonButton::Callback onAttack) {
    m_attackButton =
        CommonButton::create("", "image/team_battle/btn_team", std::move(onAttack), 30, 0, true);
    if (m_attackButton) {
        m_attackButton->setPosition(m_style.attackButton);
        m_rankBox->addChild(m_attackButton);
    }
    // Added even when no button could be created. styledLabel is called without a parent here so
    // that the z order can be passed to addChild.
    m_rankBox->addChild(styledLabel(VtLangHandler::valueForKey("Attack"), m_style.attackCaption),
                        kAttackZ);
    m_rankBox->addChild(styledLabel("1", m_style.attackCount), kAttackZ);
}

// Like fillRunningBox, needs an existing record. The reward is JSON text inside the record and is
// parsed a second time here. If that fails, or the result has no "rank", the method returns before
// drawing anything, so the final ranks are missing along with the reward.
void EventViewLayer::fillEndBox() {
    const rapidjson::Value& record = *EventRecords::ownRecord(getKind());
    const std::string rewardText = GameData::getString_json(record, "reward");
    rapidjson::Document reward;
    if (!AnswerParser::parse(reward, rewardText)) {
        if (m_style.logsRewardParseError) engine::Log::print("parse error %s", rewardText.c_str());
        return;
    }
    if (!reward.IsObject() || !reward.HasMember("rank")) return;
    addRankLines(m_style.endRanks, record);
    // The value belongs to the local document, which is destroyed on return, so it can only be
    // used during this call.
    renderRewardUnit(m_rankBox, 0, reward["rank"]);
}

// --- The tabs -----------------------------------------------------------------------------------

std::string EventViewLayer::tabLabels() {
    // The texts are separated by "#" and must stay in the order of the ids "0#1#2" that addTabBar
    // passes, which are kTabRank, kTabChat and kTabReward.
    return VtLangHandler::valueForKey("TabRank") + "#" + VtLangHandler::valueForKey("Chat") + "#" +
           VtLangHandler::valueForKey("Reward");
}

void EventViewLayer::addTabBar() {
    CommonTab2* tabs = CommonTab2::create(
        tabLabels(), "0#1#2",
        [this](int tabId) {
            // Played here only for styles that set tabClicks.
            if (m_style.tabClicks) GameData::playEffect(CommonButton::kClickSound);
            clickTab(tabId);
        },
        m_tabIndex);
    if (!tabs) return;
    tabs->setPosition(0.0f, 0.0f);
    addChildRow(this, tabs, kRowGap);
}

void EventViewLayer::addTabRows() {
    addTabBar();
    engine::Sprite* divider = spriteOrPlaceholder(kDivider);
    divider->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChildRow(this, divider, 0.0f);
    // Lets an event add something between the divider and the tab content; by default it does
    // nothing.
    afterDivider();
    m_tabLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0),
                                            static_cast<float>(Common::kDesignWidth), 0.0f);
    renderRank();
    addChildRow(this, m_tabLayer, kRowGap);
}

std::function<void(const std::string&)> EventViewLayer::tabCallback() {
    // Each call counts one more awaited answer, so make one callback for each request that is
    // really sent, and do not reuse it.
    return awaiting(&EventViewLayer::responseBattleTab);
}

// Counts the answer as awaited from the moment the callback is made. With two answers out when the
// battle time ends, requestView only sets m_viewDue; the first answer brings the count to 1 and
// nothing follows, the second brings it to 0 and the fresh view is requested.
std::function<void(const std::string&)> EventViewLayer::awaiting(
    void (EventViewLayer::*handler)(const std::string&)) {
    ++m_awaitedAnswers;
    return bindAlive(this, [this, handler](const std::string& answer) {
        // Taken before the handler runs, because the handler may destroy the view. After it,
        // members are reached only through the pointer got back from this reference.
        engine::WeakRef<EventViewLayer> self(this);
        // Lowered before the handler, so that a request the handler sends counts again and
        // postpones a due view until its own answer is in.
        --m_awaitedAnswers;
        (this->*handler)(answer);
        // The answer may have replaced the view by another page.
        EventViewLayer* still = self.get();
        // A view that is still alive but no longer shown must not ask for a fresh one, as the
        // player has moved to another page.
        if (!still || !still->isRunning() || still->m_awaitedAnswers > 0 || !still->m_viewDue) {
            return;
        }
        still->m_viewDue = false;
        still->requestView();
    });
}

void EventViewLayer::requestView() {
    if (m_awaitedAnswers > 0) {
        m_viewDue = true;
        return;
    }
    const EventKind& kind = getKind();
    // The kind holds a pointer to a member function of the main view, so each event sends its own
    // request through this one line.
    if (MainView* view = mainView()) (view->*kind.requestView)(EventRecords::eventId(kind));
}

// --- The clock ----------------------------------------------------------------------------------

// A player who takes part sees the clock one tick on at once, as the attack result screen shows
// the same record. That first tick never asks for a fresh view of its own, though it may bring
// the battle time to its end: the next tick that reaches an end does, so that a view built from
// a fresh answer is not asked for again at once.
void EventViewLayer::startClock() {
    if (m_joined) advanceClock();
    schedule(&EventViewLayer::BattleTimer, 1.0f);
}

void EventViewLayer::BattleTimer(float) {
    const EventClock::Tick tick = advanceClock();
    if (!tick.timedOut) return;
    // Stopped before the request, so the next seconds do not ask again while the answer is on its
    // way.
    unschedule(&EventViewLayer::BattleTimer);
    // Without an end time to move on, a fresh view would time out again at once: the view
    // stays at 00:00:00 instead.
    if (!tick.endTimeWritten) return;
    requestView();
}

EventClock::Tick EventViewLayer::advanceClock() {
    const EventKind& kind = getKind();
    // The tick changes the stored detail itself and not a copy in the view, so the clock's
    // progress is kept in the event's data.
    const EventClock::Tick tick =
        EventClock::tickDetail(EventRecords::mutableDetail(kind), kind.waitDisplay);
    if (rapidjson::Value* record = EventRecords::ownRecord(kind)) {
        const EventClock::Points points = EventClock::regenerate(*record);
        // Points are regenerated for any player with a record, while the labels exist only if
        // fillRunningBox made them, hence the null tests. The status bar and time label need none,
        // since addStatusStrip creates them before the clock can start.
        if (m_battlePointLabel) m_battlePointLabel->setString(points.pointsText());
        if (m_pointTimeLabel) {
            m_pointTimeLabel->setString(points.pointTimeText);
            m_pointTimeLabel->setTag(points.pointSeconds);
        }
    }
    if (!tick.statusKept) m_status = tick.face.status;
    m_statusBar->setPercentage(tick.face.percentage);
    m_timeLabel->setString(EventClock::battleTimeText(tick.face.seconds));
    m_timeLabel->setTag(tick.face.seconds);
    return tick;
}

void EventViewLayer::sendAttack(int enemyId) {
    if (MainView* view = mainView()) view->loadingStart(true);
    // The attack counts as an awaited answer, so a battle that times out meanwhile does not
    // replace the view before the result has been handled.
    EventAttack::send(getKind(), EventRecords::eventId(getKind()), enemyId,
                      awaiting(&EventViewLayer::responseBattleProc));
}

void EventViewLayer::responseBattleProc(const std::string& answer) {
    // On failure nothing else is touched: the clock keeps running and a due view stays due, to be
    // requested when the awaiting callback finishes.
    if (!EventAttack::takeAnswer(answer, false)) return;
    unschedule(&EventViewLayer::BattleTimer);
    // The result page takes over from here. If the flag stayed set, the awaiting callback that
    // called this handler could still request a fresh view on its way out.
    m_viewDue = false;
    if (MainView* view = mainView()) view->movePage(getKind().resultPage, false, -1, -1);
}

void EventViewLayer::clickHistoryBack(engine::Ref*) {
    // Stopped before leaving, so no later tick can time out and request a live view while the
    // entry page is opening.
    unschedule(&EventViewLayer::BattleTimer);
    GameData::playEffect(CommonButton::kClickSound);
    if (MainView* view = mainView()) view->movePage(getKind().entryPage, false, -1, -1);
}
