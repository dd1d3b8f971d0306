#pragma once

#include <functional>
#include <string>

#include "core/Json.h"
#include "events/EventEntryLayer.h"

// What the team battle's and the clan war's entry screens do differently.
struct EventInfoStyle {
    const char* listKey;          // the main answer's list of event summaries
    const char* countCaptionKey;  // the participants line: "join_count", "Guild"
    bool countsTeams;             // the sum of the four team counts, else "clan_count"
    bool idsAtPress;              // the buttons read their event id when pressed, else at build
    bool outlinesBoxLabels;       // the countdown, the previous box's title and its count
};

// The entry screen of the team battle and of the clan war (one design): under the header rows,
// the current event (element 0 of the main answer's list) with its countdown and its Join,
// Battle or Result button, and, when the list holds exactly two, the previous event's Result
// box. With no event at all the current box has its picture only: no button and no countdown.
class EventInfoLayer : public EventEntryLayer {
protected:
    EventInfoLayer(const EventKind& kind, const EventInfoStyle& style)
        : EventEntryLayer(kind), m_style(style) {}

    void renderInit() override;
    // The current event's box and the previous event's, and the start of the countdown.
    void renderEventInfo();
    const rapidjson::Value& currentRecord() const override;

private:
    const rapidjson::Value& records() const;
    // "join_count: 10", "Guild: 25".
    std::string countText(const rapidjson::Value& record) const;
    engine::Label* countLabel(const rapidjson::Value& record, engine::Node* strip) const;
    // The event id of the list's element `index` for a button.
    std::function<int()> eventIdOf(rapidjson::SizeType index) const;
    void addCurrentEvent(engine::Node* picture, engine::Node* strip);
    void addPreviousEvent();

    const EventInfoStyle& m_style;
};
