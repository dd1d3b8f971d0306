#pragma once

#include <functional>
#include <string>

#include "core/Json.h"
#include "ui/CommonLayer.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class CommonButton;
class MainView;
struct EventKind;

// The entry screen of a timed event, the first page of it, drawn from the event's main answer in
// m_commonDoc: the banner, the title and the description, then the event's own boxes with one
// live countdown. The team battle and the clan war show the current event (Join while it is to
// come, Battle while it runs, Result once it is over) and the previous one; the arena lists its
// arenas. Every button opens a live view through the main scene.
//
//   [banner]                          [current event: title strip]
//   [title strip]                     [picture with Join/Battle]
//   [description]                     [strip: participants ... countdown]
//                                     [previous event: Result box]
//
// The countdown is one 1 s schedule on the screen, started when the box is built (the first
// tick 1 s later): a wait counts down to the battle countdown, which ends in End and stops.
class EventEntryLayer : public CommonLayer {
public:
    // The 1 s tick of the countdown; the argument is not read.
    void scheduleBattleTime(float);

    int getPage() const { return m_page; }
    int getStatus() const { return m_status; }
    engine::Label* getTimeLabel() const { return m_timeLabel; }
    CommonButton* getEventButton() const { return m_eventButton; }

protected:
    explicit EventEntryLayer(const EventKind& kind) : m_kind(kind) {}

    // The colour layer, the page, then renderInit.
    bool initScreen(int page);
    virtual void renderInit() = 0;

    // Background 2, the banner, the title strip and the description (wrapped by its own height,
    // or by CommonLayer::setDimensions).
    void addHeaderRows(bool wrapByDimensions);
    // A title strip, its title outlined when asked.
    engine::Sprite* titleStrip(const std::string& title, bool outlined) const;
    // A button on the event's button picture that opens the view of the event the id function
    // gives at the press, after a click of its own when asked (on top of the button's).
    CommonButton* viewButton(const std::string& caption, std::function<int()> eventId,
                             bool extraClick);
    // The button of the current box when it has no countdown.
    void keepEventButton(CommonButton* button) { m_eventButton = button; }
    // The countdown of the box whose label and button these are, starting in `status` with
    // `seconds` to go; the tick is scheduled.
    void startCountdown(int status, int seconds, engine::Label* label, CommonButton* button);
    // The battle time left when the wait has run out: the current event's end_time as the main
    // answer gave it, less the seconds the screen has counted since.
    virtual int battleSecondsAfterWait() const;
    // The current event's record in the main answer; none here (the arena never waits).
    virtual const rapidjson::Value& currentRecord() const;
    void openView(int eventId) const;

    const EventKind& m_kind;

private:
    void showWaitLabel();
    void showBattleLabel();
    void setCaption(const char* key);

    engine::Label* m_timeLabel = nullptr;
    int m_status = 0;
    int m_page = 0;
    CommonButton* m_eventButton = nullptr;
    int m_remainSec = 0;
    // Ticks since the countdown started.
    int m_countedSec = 0;
};
