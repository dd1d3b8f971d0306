/*
 * Builds the entry screen from the list of event summaries in the shared document, for the two
 * events that differ only in their EventInfoStyle. renderInit adds the header rows, then the
 * current event's box from element 0 and the previous event's from element 1. The current box's
 * label and button go to the base class, whose tick keeps them up to date and asks currentRecord
 * for the battle time once a wait is over.
 */
#include "events/EventInfoLayer.h"

#include <cstdint>
#include <string>

#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/RepeatForever.h"
#include "engine/Sprite.h"
#include "events/EventClock.h"
#include "events/EventRecords.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr const char* kCurrentPicture = "image/team_battle/tb_ani1.jpg";
constexpr const char* kCurrentPicture2 = "image/team_battle/tb_ani2.jpg";
constexpr const char* kPreviousPicture = "image/team_battle/tb_ani3.jpg";
constexpr const char* kStripPicture = "image/team_battle/tb_tap.png";
constexpr float kFrameSeconds = 1.5f;
constexpr float kBoxGap = 10.0f;
constexpr float kLabelSize = 18.0f;
constexpr float kCountX = 80.0f;
constexpr float kCountdownX = 560.0f;
constexpr float kButtonX = 520.0f;

// The sprite is used without a null check, so spriteOrPlaceholder has to return one even when the
// picture cannot be loaded.
engine::Sprite* rowPicture(const char* file) {
    engine::Sprite* picture = spriteOrPlaceholder(file);
    picture->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    picture->setPosition(0.0f, 0.0f);
    return picture;
}

float middleOf(const engine::Node* node) {
    return node->getContentSize().height / 2.0f;
}

}  // namespace

void EventInfoLayer::renderInit() {
    addHeaderRows(false);
    renderEventInfo();
}

// Looked up in the shared document at each call instead of being kept, so no reference is left
// over when another answer changes the document. A missing list comes back as an empty array.
const rapidjson::Value& EventInfoLayer::records() const {
    return EventRecords::list(EventRecords::commonDocument(), m_style.listKey);
}

const rapidjson::Value& EventInfoLayer::currentRecord() const {
    const rapidjson::Value& list = records();
    // Element 0 may only be read from a list that has one; an empty list falls back to the base
    // class's null record.
    return list.Empty() ? EventEntryLayer::currentRecord() : list[0];
}

void EventInfoLayer::renderEventInfo() {
    addChildRow(this, titleStrip(VtLangHandler::valueForKey(m_kind.titleKey), true), kBoxGap);
    engine::Sprite* picture = rowPicture(kCurrentPicture);
    picture->runAction(engine::RepeatForever::create(engine::Animate::create(
        engine::Animation::create({kCurrentPicture, kCurrentPicture2}, kFrameSeconds))));
    addChildRow(this, picture, 0.0f);
    engine::Sprite* strip = rowPicture(kStripPicture);
    addChildRow(this, strip, 0.0f);
    // The picture and the strip are already in place here. Leaving now also means that
    // startCountdown is not called, so no tick runs on a screen without events.
    if (records().Empty()) return;
    addCurrentEvent(picture, strip);
    if (records().Size() == 2) addPreviousEvent();
}

void EventInfoLayer::addCurrentEvent(engine::Node* picture, engine::Node* strip) {
    const rapidjson::Value& current = records()[0];
    countLabel(current, strip);
    const int startTime = EventRecords::number(current, "start_time");
    const bool waiting = startTime < 0;
    // While waiting the seconds run to the start, afterwards to the end: start_time -90 gives 90,
    // and start_time 3600 with end_time -82800 gives 82800.
    const int seconds =
        EventClock::secondsLeft(waiting ? startTime : EventRecords::number(current, "end_time"));
    CommonButton* button =
        viewButton(VtLangHandler::valueForKey(waiting ? "Join" : "Battle"), eventIdOf(0), true);
    if (button) {
        button->setPosition(kButtonX, middleOf(picture));
        picture->addChild(button);
    }
    // Anchored at its right edge, so the text grows to the left and its end stays at x 560 as the
    // digits change.
    engine::Label* countdown = ScreenLabel::text(
        VtLangHandler::valueForKey(waiting ? "wait_time" : "end_time") + ": " +
            EventClock::timeText(seconds),
        kLabelSize, engine::Vec2(1.0f, 0.5f), engine::Vec2(kCountdownX, middleOf(strip)), strip);
    if (m_style.outlinesBoxLabels) ScreenLabel::bold(countdown);
    // An event that is already over is handed on as a battle with 0 or fewer seconds; the first
    // tick then changes it to Result and End.
    startCountdown(waiting ? kEventStatusWait : kEventStatusBattle, seconds, countdown, button);
}

// Needs a list of two, as it reads element 1 unchecked; renderEventInfo tests the size first. Its
// button is not handed to the base class, so the countdown goes on changing the current event's
// button only.
void EventInfoLayer::addPreviousEvent() {
    addChildRow(this,
                titleStrip(VtLangHandler::valueForKey(m_kind.titleKey) + " " +
                               VtLangHandler::valueForKey("Result"),
                           m_style.outlinesBoxLabels),
                kBoxGap);
    engine::Sprite* picture = rowPicture(kPreviousPicture);
    if (CommonButton* button =
            viewButton(VtLangHandler::valueForKey("Result"), eventIdOf(1), true)) {
        button->setPosition(kButtonX, middleOf(picture));
        picture->addChild(button);
    }
    addChildRow(this, picture, 0.0f);
    engine::Sprite* strip = rowPicture(kStripPicture);
    engine::Label* count = countLabel(records()[1], strip);
    if (m_style.outlinesBoxLabels) ScreenLabel::bold(count);
    addChildRow(this, strip, 0.0f);
}

std::string EventInfoLayer::countText(const rapidjson::Value& record) const {
    // Summed in 64 bits, so four large team counts cannot overflow. Teams of 3, 4, 2 and 1 give
    // 10.
    int64_t count = 0;
    if (m_style.countsTeams) {
        for (int team = 1; team <= EventRecords::kTeamCount; ++team) {
            // The numbered key is a temporary string, and its c_str() stays valid until this call
            // returns.
            count += EventRecords::number(
                record, NamePattern::numbered(EventRecords::kTeamCountPattern, team).c_str());
        }
    } else {
        count = EventRecords::number(record, "clan_count");
    }
    return VtLangHandler::valueForKey(m_style.countCaptionKey) + ": " + std::to_string(count);
}

engine::Label* EventInfoLayer::countLabel(const rapidjson::Value& record,
                                          engine::Node* strip) const {
    return ScreenLabel::text(countText(record), kLabelSize, engine::Vec2(0.0f, 0.5f),
                             engine::Vec2(kCountX, middleOf(strip)), strip);
}

std::function<int()> EventInfoLayer::eventIdOf(rapidjson::SizeType index) const {
    const char* idKey = m_kind.idKey;
    if (!m_style.idsAtPress) {
        // Read once while the box is built, so a later change of the document does not alter the
        // button's id. The index is not checked here: the callers pass 0 for a list that is not
        // empty and 1 for a list of two.
        const int id = EventRecords::number(records()[index], idKey);
        return [id] { return id; };
    }
    const char* listKey = m_style.listKey;
    // Captures only the keys and the index, as a reference to the list could be stale by the time
    // of the press. If the list has become too short by then, the id is -1.
    return [listKey, idKey, index] {
        const rapidjson::Value& list = EventRecords::list(EventRecords::commonDocument(), listKey);
        return list.Size() > index ? EventRecords::number(list[index], idKey) : -1;
    };
}
