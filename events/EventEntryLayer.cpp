/*
 * Builds the rows that the event entry screens share and runs their single countdown. initScreen
 * calls the subclass's renderInit, which adds the rows and may hand a label and a button to
 * startCountdown; from then on scheduleBattleTime rewrites both once a second. A wait that runs
 * out turns into the battle countdown on the same schedule, and the end of the battle stops it.
 * Button presses go through openView to the main scene.
 */
#include "events/EventEntryLayer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "events/EventClock.h"
#include "events/EventRecords.h"
#include "scenes/MainView.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kTitleSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr float kDescriptionSize = 18.0f;
constexpr int kDescriptionWidth = 580;
constexpr float kDescriptionX = 20.0f;
constexpr float kDescriptionGap = 20.0f;
constexpr int kBannerPictures = 2;
constexpr const char* kButtonImage = "image/team_battle/btn_tb";
constexpr float kButtonTextSize = 25.0f;

// "wait_time: 1:30", "end_time: 59:59".
std::string countdownText(const char* key, int seconds) {
    return VtLangHandler::valueForKey(key) + ": " + EventClock::timeText(seconds);
}

}  // namespace

// The page is stored before renderInit runs, so a subclass can read it while it builds its rows.
// If the colour layer fails, nothing is built.
bool EventEntryLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), static_cast<float>(Common::kDesignWidth),
                       0.0f)) {
        return false;
    }
    m_page = page;
    renderInit();
    return true;
}

void EventEntryLayer::addHeaderRows(bool wrapByDimensions) {
    MainView* view = MainView::runningMainView();
    if (view) view->setMainBG(2);
    // Without a banner sprite the title strip simply becomes the first row.
    engine::Sprite* banner = MainView::getTopAniSprite(m_kind.topPicture, kBannerPictures);
    if (banner) {
        banner->setPosition(Common::kDesignWidth / 2.0f, banner->getContentSize().height / 2.0f);
        addChildRow(this, banner, 0.0f);
    }
    addChildRow(this, titleStrip(VtLangHandler::valueForKey(m_kind.titleKey), true), 0.0f);
    engine::Label* description =
        wrapByDimensions
            ? engine::Label::create(VtLangHandler::valueForKey(m_kind.entryDescKey), textFont(),
                                    kDescriptionSize)
            : engine::Label::create(VtLangHandler::valueForKey(m_kind.entryDescKey), textFont(),
                                    kDescriptionSize, engine::Size(kDescriptionWidth, 0.0f));
    if (wrapByDimensions) setDimensions(description, kDescriptionWidth);
    description->setHorizontalAlignment(engine::TextHAlignment::Left);
    description->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    description->setPosition(kDescriptionX, 0.0f);
    addChildRow(this, description, kDescriptionGap);
}

// The label is made as a child of the strip and centred on its height, so the caller has only the
// strip to place.
engine::Sprite* EventEntryLayer::titleStrip(const std::string& title, bool outlined) const {
    engine::Sprite* strip = ScreenBoxes::sectionBar();
    engine::Label* label =
        ScreenLabel::text(title, kTitleSize, engine::Vec2(0.0f, 0.5f),
                          engine::Vec2(kTitleX, strip->getContentSize().height / 2.0f), strip);
    if (outlined) ScreenLabel::bold(label);
    return strip;
}

// The id function is kept in the callback and runs at each press, so it decides itself whether the
// id is fixed or read afresh. The callback also holds this screen's bare pointer, so the button
// must not be pressed after the screen is gone.
CommonButton* EventEntryLayer::viewButton(const std::string& caption, std::function<int()> eventId,
                                          bool extraClick) {
    return CommonButton::create(
        caption, kButtonImage,
        [this, eventId = std::move(eventId), extraClick](engine::Ref*) {
            if (extraClick) GameData::playEffect(CommonButton::kClickSound);
            openView(eventId());
        },
        static_cast<int>(kButtonTextSize), 0);
}

void EventEntryLayer::openView(int eventId) const {
    // requestView is a pointer to a MainView method, so each event kind opens its own view without
    // a switch here. With no main scene running the press does nothing.
    if (MainView* view = MainView::runningMainView()) (view->*m_kind.requestView)(eventId);
}

// Only stores the state and schedules the tick: the caller has to draw the first text itself, as
// nothing changes until a second later. Label and button may be null, since the methods that write
// to them check first.
void EventEntryLayer::startCountdown(int status, int seconds, engine::Label* label,
                                     CommonButton* button) {
    m_status = status;
    m_remainSec = seconds;
    m_countedSec = 0;
    m_timeLabel = label;
    m_eventButton = button;
    schedule(&EventEntryLayer::scheduleBattleTime, 1.0f);
}

const rapidjson::Value& EventEntryLayer::currentRecord() const {
    static const rapidjson::Value kNone;
    return kNone;
}

int EventEntryLayer::battleSecondsAfterWait() const {
    // Nothing on this screen moves the stored end_time on, so the ticks counted so far are taken
    // off. With start_time -60 and end_time -86460 the wait ends on tick 60 and leaves 86460 - 60
    // = 86400 seconds. The 64-bit difference is cut at the int minimum instead of wrapping.
    const int64_t left = EventClock::secondsLeft(EventRecords::number(currentRecord(), "end_time"));
    return static_cast<int>(
        std::max<int64_t>(left - m_countedSec, std::numeric_limits<int32_t>::min()));
}

void EventEntryLayer::scheduleBattleTime(float) {
    const int before = m_remainSec;
    m_remainSec = before - 1;
    ++m_countedSec;
    // Tests the value before this tick, so the last second shown is 1: from 2 the label goes to 1,
    // and from 1 the phase changes instead of showing 0. A countdown started at 0 or below changes
    // phase on its first tick.
    if (before > 1) {
        if (m_status == kEventStatusBattle) {
            setCaption("Battle");
            showBattleLabel();
        } else {
            showWaitLabel();
        }
        return;
    }
    if (m_status == kEventStatusBattle) {
        // The box stays so; its button still opens the event's view.
        setCaption("Result");
        if (m_timeLabel) m_timeLabel->setString(VtLangHandler::valueForKey("End"));
        // Without this the next tick would come here again and rewrite the same texts every
        // second. The status stays kEventStatusBattle afterwards.
        unschedule(&EventEntryLayer::scheduleBattleTime);
        return;
    }
    m_status = kEventStatusBattle;
    // Relies on m_countedSec already including this tick, and has to come before showBattleLabel,
    // which prints m_remainSec.
    m_remainSec = battleSecondsAfterWait();
    showBattleLabel();
    setCaption("Battle");
}

void EventEntryLayer::showWaitLabel() {
    if (m_timeLabel) m_timeLabel->setString(countdownText("wait_time", m_remainSec));
}

void EventEntryLayer::showBattleLabel() {
    if (m_timeLabel) m_timeLabel->setString(countdownText("end_time", m_remainSec));
}

void EventEntryLayer::setCaption(const char* key) {
    if (m_eventButton && m_eventButton->getLabel())
        m_eventButton->getLabel()->setString(VtLangHandler::valueForKey(key));
}
