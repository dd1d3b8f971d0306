#pragma once

struct EventKind;
struct EventResultStyle;
struct EventViewStyle;

// What the timed events lay out differently, one row a kind: the attack result screen's style
// and the live view's. The result and view screens of every kind are one piece of code each,
// set up by their kind's row.
class EventStyles {
public:
    // The row of `kind`; the team battle's for a kind without one.
    static const EventResultStyle& result(const EventKind& kind);
    static const EventViewStyle& view(const EventKind& kind);
};
