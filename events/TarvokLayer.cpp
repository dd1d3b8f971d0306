/*
 * Draws the arena entry screen as a column of rows from two lists in the common document,
 * my_arena_info and all_arena_info. renderTarvokInfo picks the current arena, keeps its id in
 * m_currentTarvokId and draws its box, then addSection draws the remaining records of each list.
 * Each box reads its figures through Arena, and addArenaButton turns the arena's state into a
 * button and, where it runs, a countdown.
 */
#include "events/TarvokLayer.h"

#include <string>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "events/EventClock.h"
#include "events/EventRecords.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kRowGap = 10.0f;
constexpr engine::Size kBoxSize{640.0f, 160.0f};
constexpr const char* kMapPicture = "image/map/map_%d_s.jpg";
constexpr engine::Vec2 kMapCentre{80.0f, 78.0f};
constexpr float kMapNameX = 160.0f;
// Measured down from the top edge, since y grows upwards: 160 - 45 puts the map's name at y 115.
constexpr float kMapNameBelowTop = 45.0f;
constexpr float kFiguresX = 180.0f;
// Measured from the box's middle: 80 - 40 puts the countdown at y 40, under the member figures at
// y 80.
constexpr float kCountdownBelowMiddle = 40.0f;
constexpr float kButtonX = 530.0f;

struct Arena {
    int id;
    int map;
    int members;
    int endTime;

    // Copies the figures out as plain numbers, so an Arena stays usable without the record it was
    // read from.
    explicit Arena(const rapidjson::Value& record)
        : id(EventRecords::number(record, EventRecords::kTarvok.idKey)),
          map(EventRecords::number(record, "map")),
          members(EventRecords::number(record, "member_count")),
          endTime(EventRecords::number(record, "end_time")) {}

    bool full() const { return members >= TarvokLayer::kArenaSize; }
    // A negative end time marks a running arena, zero or more one that is over: -600 runs, 0 does
    // not.
    bool running() const { return endTime < 0; }
};

// Callers use Empty and GetArray on the result, which rapidjson allows on arrays only.
const rapidjson::Value& arenas(const char* listKey) {
    return EventRecords::list(EventRecords::commonDocument(), listKey);
}

}  // namespace

TarvokLayer::TarvokLayer() : EventEntryLayer(EventRecords::kTarvok) {}

TarvokLayer* TarvokLayer::create(int page) {
    auto* screen = new TarvokLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

void TarvokLayer::renderInit() {
    addHeaderRows(true);
    renderTarvokInfo();
}

// Looks at the first record of the player's list only. If that one has 4 of 6 members, or 6 with
// an end time of 0, the choice falls to the first of all arenas. The pointer leads into the list
// itself, so it must be used before the document changes.
const rapidjson::Value* TarvokLayer::chooseCurrentArena() const {
    const rapidjson::Value& mine = arenas("my_arena_info");
    if (!mine.Empty() && Arena(mine[0]).full() && Arena(mine[0]).running()) return &mine[0];
    const rapidjson::Value& all = arenas("all_arena_info");
    return all.Empty() ? nullptr : &all[0];
}

void TarvokLayer::renderTarvokInfo() {
    addChildRow(this, titleStrip(VtLangHandler::valueForKey("Current Arena"), true), kRowGap);
    // Cleared first, so that with no arena to choose the id is 0 and not the one of an earlier
    // drawing.
    m_currentTarvokId = 0;
    if (const rapidjson::Value* current = chooseCurrentArena()) {
        // Must be set before the box is made: renderTarvokArenaBox compares ids to tell the
        // current arena from the others.
        m_currentTarvokId = Arena(*current).id;
        addChildRow(this, renderTarvokArenaBox(*current), kRowGap);
    }
    addSection("My Arena Result", "my_arena_info");
    addSection("All Arena", "all_arena_info");
}

// The title strip is added even when the list is empty or holds nothing but the current arena.
void TarvokLayer::addSection(const char* titleKey, const char* listKey) {
    addChildRow(this, titleStrip(VtLangHandler::valueForKey(titleKey), true), kRowGap);
    for (const auto& record : arenas(listKey).GetArray()) {
        // Compares ids and not places, so the current arena is left out of both sections when both
        // lists carry it.
        if (Arena(record).id != m_currentTarvokId) {
            addChildRow(this, renderTarvokArenaBox(record), kRowGap);
        }
    }
}

engine::Node* TarvokLayer::renderTarvokArenaBox(const rapidjson::Value& record) {
    engine::Scale9Sprite* box = ScreenBoxes::contentBox(kBoxSize);
    const Arena arena(record);
    engine::Sprite* map = spriteOrPlaceholder(NamePattern::numbered(kMapPicture, arena.map));
    map->setPosition(kMapCentre);
    box->addChild(map);
    ScreenLabel::bold(ScreenLabel::coloured(
        ScreenLabel::text(GameData::getMapName(arena.map), 20.0f, engine::Vec2(0.0f, 0.5f),
                          engine::Vec2(kMapNameX, kBoxSize.height - kMapNameBelowTop), box),
        ColorRole::kName));
    ScreenLabel::bold(ScreenLabel::text(
        std::to_string(arena.members) + " / " + std::to_string(kArenaSize), 18.0f,
        engine::Vec2(0.0f, 0.5f), engine::Vec2(kFiguresX, kBoxSize.height / 2.0f), box));
    addArenaButton(box, record, arena.id == m_currentTarvokId);
    return box;
}

// With 3 members the current arena gets Join and another one no button; with 6 members, an end
// time of -600 gives View and 0 gives Result.
void TarvokLayer::addArenaButton(engine::Node* box, const rapidjson::Value& record, bool current) {
    const Arena arena(record);
    if (!arena.full() && !current) return;
    const char* caption = !arena.full() ? "Join" : arena.running() ? "View" : "Result";
    // The id is captured by value because the button outlives the local arena.
    CommonButton* button = viewButton(
        VtLangHandler::valueForKey(caption), [id = arena.id] { return id; }, false);
    if (!button) return;
    button->setPosition(kButtonX, kBoxSize.height / 2.0f);
    box->addChild(button);
    if (!arena.full()) {
        keepEventButton(button);
        return;
    }
    if (!arena.running()) return;
    // One reading feeds both the text and startCountdown, so the ticking begins from the figure
    // shown.
    const int seconds = EventClock::secondsLeft(arena.endTime);
    engine::Label* countdown = ScreenLabel::bold(ScreenLabel::text(
        VtLangHandler::valueForKey("end_time") + ": " + EventClock::timeText(seconds), 18.0f,
        engine::Vec2(0.0f, 0.5f),
        engine::Vec2(kFiguresX, kBoxSize.height / 2.0f - kCountdownBelowMiddle), box));
    if (current) startCountdown(kEventStatusBattle, seconds, countdown, button);
}
