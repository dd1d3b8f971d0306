#pragma once

#include "core/Json.h"
#include "events/EventEntryLayer.h"

namespace engine {
class Node;
}  // namespace engine

// The entry screen of the arena (page 57), drawn from tarvok/main in m_commonDoc. Under the
// header rows three sections of arena boxes: Current Arena (the player's first arena when it is
// full and running, else the first of all arenas), My Arena Result (the player's other arenas)
// and All Arena (every other arena). A box shows the map, the members out of six and, by the
// arena's state, View with its countdown (full and running), Result (full and over) or, for the
// current arena only, Join. Only the current arena's countdown ticks.
class TarvokLayer : public EventEntryLayer {
public:
    static constexpr int kArenaSize = 6;

    // Null when the layer cannot be initialised.
    static TarvokLayer* create(int page);

    // The current arena's box and the two sections.
    void renderTarvokInfo();
    // The box of one arena summary, 640 x 160; for the current arena it may start the countdown.
    engine::Node* renderTarvokArenaBox(const rapidjson::Value& record);

    int getCurrentTarvokId() const { return m_currentTarvokId; }

protected:
    TarvokLayer();
    void renderInit() override;

private:
    // The arena under Current Arena, or null.
    const rapidjson::Value* chooseCurrentArena() const;
    void addSection(const char* titleKey, const char* listKey);
    void addArenaButton(engine::Node* box, const rapidjson::Value& record, bool current);

    int m_currentTarvokId = 0;
};
