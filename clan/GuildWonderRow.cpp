/*
 * Builds the row of a clan wonder from its JSON record and keeps it current afterwards. Creating a
 * row puts the widgets that change into the shared map; a later answer and the one-second tick
 * look them up there by the wonder's id, so the row must be created first. Times are signed
 * seconds relative to now: the start counts up from 0 and the end climbs from a negative value
 * towards 0. The ticks since the last record are counted in the bar's tag and added to the
 * record's times, so the record itself is not changed.
 */
#include "clan/GuildWonderRow.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "clan/GuildWonderEffect.h"
#include "core/GameData.h"
#include "core/JsonRecord.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr engine::Size kRowSize{640.0f, 190.0f};
constexpr int kTextZ = 2;
constexpr const char* kPicturePattern = "image/wonder/guild_wonder_%d.png";
constexpr engine::Vec2 kPicturePosition{125.0f, 100.0f};
constexpr engine::Vec2 kNamePosition{235.0f, 130.0f};
constexpr engine::Vec2 kLevelPosition{235.0f, 100.0f};
constexpr engine::Vec2 kStatusPosition{235.0f, 70.0f};
constexpr float kLineFontSize = 20.0f;
constexpr float kSmallFontSize = 19.0f;
constexpr const char* kBarBackgroundImage = "image/mission/quest_bar2.png";
constexpr const char* kBarImage = "image/mission/quest_bar3.png";
constexpr engine::Vec2 kBarCentre{340.0f, 70.0f};
// Measured within the bar's background, since the bar is its child.
constexpr engine::Vec2 kBarOffset{4.0f, 3.0f};

// Ids 100 to 199 show an icon before their effect: cash for 100 to 109, oil for 110 to 119.
constexpr engine::Vec2 kEffectPosition{30.0f, 30.0f};
constexpr engine::Vec2 kIconEffectPosition{65.0f, 30.0f};
constexpr engine::Vec2 kEffectIconPosition{45.0f, 30.0f};
struct EffectIcon {
    int32_t first;
    int32_t last;
    const char* image;
};
constexpr int32_t kFirstIconWonder = 100;
constexpr int32_t kLastIconWonder = 199;
constexpr std::array kEffectIcons = {
    EffectIcon{100, 109, "image/common/icon_cash.png"},
    EffectIcon{110, 119, "image/common/icon_oil.png"},
};

constexpr engine::Vec2 kCostPosition{555.0f, 150.0f};
constexpr engine::Vec2 kPricePosition{570.0f, 120.0f};
constexpr const char* kCashIcon = "image/common/icon_cash.png";
// Measured from the price label, whose child the icon is; the icon therefore goes with the price
// when that is hidden.
constexpr float kPriceIconX = -17.0f;
constexpr float kPriceIconRise = 2.0f;
constexpr engine::Vec2 kButtonPosition{555.0f, 60.0f};
constexpr int kButtonFontSize = 25;

// The label key of each button kind, by tag.
constexpr std::array<const char*, 4> kButtonKeys = {"Build", "Upgrade", "Finish", "Complete"};

int32_t number(const rapidjson::Value& record, const char* member) {
    return GameData::getInt_json(record, member);
}

bool running(const rapidjson::Value& record) {
    return number(record, "is_progress") == 1;
}

// Narrows a 64-bit count for the price and time functions, stopping at the limits of 32 bits
// instead of wrapping: 3000000000 becomes 2147483647.
int32_t clampedSeconds(int64_t seconds) {
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// What ending the step now costs, for a step `end` seconds from its end (minus the seconds left).
std::string finishPrice(int64_t end) {
    // An end of -90 leaves 90 seconds to pay for; an end of 0 or later is priced as 0 seconds.
    return std::to_string(GameData::getFinishCash(clampedSeconds(std::max<int64_t>(-end, 0))));
}

std::string levelText(int32_t level) {
    return TextFiller::fill("%s: %d", {VtLangHandler::valueForKey("Level"), level});
}

std::string effectText(const rapidjson::Value& record) {
    return GuildWonderEffect::text(GameData::getString_json(record, "description"),
                                   number(record, "wonder_id"), number(record, "wonder_level"),
                                   number(record, "effect_value"), GuildWonderEffect::Where::List);
}

std::string timeLeftText(int64_t end) {
    // An end of -90 shows 90 seconds and an end of 0 still shows a time of zero; the step reads as
    // completed from 1 on.
    if (end > 0) return VtLangHandler::valueForKey("Completed");
    return VtCommonUtils::secToTimeString(clampedSeconds(-end),
                                          engine::Application::instance().currentLanguage(), true);
}

// Both limits must hold. A clan with exactly the required trophies may act, and a wonder at level
// 10 has no next step. addStatusLine tests the opposite of each, so a button disabled when the row
// is drawn comes with a line that gives the reason.
bool actionAllowed(const rapidjson::Value& record, int32_t clanTrophy) {
    return number(record, "wonder_level") < GuildWonderRow::kTopLevel &&
           number(record, "min_trophy") <= clanTrophy;
}

engine::Label* addText(engine::Node* row, const std::string& text, float fontSize,
                       engine::Vec2 anchor, engine::Vec2 position) {
    engine::Label* label = ScreenLabel::text(text, fontSize, anchor, position);
    row->addChild(label, kTextZ);
    return label;
}

// The widgets of one drawn row, as the map holds them.
struct Widgets {
    engine::Label* level = nullptr;
    engine::Node* barBackground = nullptr;
    engine::ProgressTimer* bar = nullptr;
    engine::Label* time = nullptr;
    engine::Label* effect = nullptr;
    engine::Node* cost = nullptr;
    engine::Label* price = nullptr;
    CommonButton* button = nullptr;

    // The braces fill the fields in the order they are declared, so the lookups have to follow
    // that order. complete() then tells whether one of them came back null.
    static Widgets find(const GuildWonderRow::NodeMap& nodes, int32_t id) {
        using Row = GuildWonderRow;
        return {nodes.find<engine::Label>(Row::kLevelName, id),
                nodes.find<engine::Node>(Row::kBarBackgroundName, id),
                nodes.find<engine::ProgressTimer>(Row::kBarName, id),
                nodes.find<engine::Label>(Row::kTimeName, id),
                nodes.find<engine::Label>(Row::kEffectName, id),
                nodes.find<engine::Node>(Row::kCostName, id),
                nodes.find<engine::Label>(Row::kPriceName, id),
                nodes.find<CommonButton>(Row::kButtonName, id)};
    }
    // Has to store the same names that find looks up; with one left out, complete() would fail for
    // a drawn row and rewrite would refuse it.
    void insertInto(GuildWonderRow::NodeMap& nodes, int32_t id) const {
        using Row = GuildWonderRow;
        nodes.insert(Row::widgetName(Row::kLevelName, id), level);
        nodes.insert(Row::widgetName(Row::kBarBackgroundName, id), barBackground);
        nodes.insert(Row::widgetName(Row::kBarName, id), bar);
        nodes.insert(Row::widgetName(Row::kTimeName, id), time);
        nodes.insert(Row::widgetName(Row::kEffectName, id), effect);
        nodes.insert(Row::widgetName(Row::kCostName, id), cost);
        nodes.insert(Row::widgetName(Row::kPriceName, id), price);
        nodes.insert(Row::widgetName(Row::kButtonName, id), button);
    }
    // rewrite asks this before it changes a widget, which is why it uses the pointers without
    // further checks.
    bool complete() const {
        return level && barBackground && bar && time && effect && cost && price && button;
    }
    // The bar needs no call of its own because it is a child of the background. The time is a
    // child of the row and has to be switched separately.
    void showStep(bool shown) const {
        barBackground->setVisible(shown);
        time->setVisible(shown);
    }
    void showPrice(bool shown) const {
        cost->setVisible(shown);
        price->setVisible(shown);
    }
};

// Tag and caption have to change together: the tap handler reports the tag as the action, so a
// stale tag would start another action than the one written on the button.
void setButtonKind(CommonButton* button, GuildWonderRow::ButtonKind kind) {
    button->setTag(kind);
    // The kind is the index into kButtonKeys, so that array must keep the order of ButtonKind,
    // from 0 for Build to 3 for Complete.
    button->setText(VtLangHandler::valueForKey(kButtonKeys[kind]));
}

// The trophy limit is tested first: a wonder at level 10 whose limit the clan misses shows the
// limit and not the top level. When neither applies, no label is added.
void addStatusLine(engine::Node* row, const rapidjson::Value& record, int32_t clanTrophy) {
    const int32_t minTrophy = number(record, "min_trophy");
    engine::Label* status = nullptr;
    if (minTrophy > clanTrophy) {
        status = addText(
            row,
            TextFiller::fill(VtLangHandler::valueForKey("open_wonder_limit_trophy"), {minTrophy}),
            kSmallFontSize, engine::Vec2(0.0f, 0.5f), kStatusPosition);
    } else if (number(record, "wonder_level") >= GuildWonderRow::kTopLevel) {
        status = addText(row, VtLangHandler::valueForKey("MAX LEVEL"), kLineFontSize,
                         engine::Vec2(0.0f, 0.5f), kStatusPosition);
    }
    if (status) status->setTextColor(ColorRole::kLoss);
}

engine::Label* addEffect(engine::Node* row, const rapidjson::Value& record) {
    const int32_t id = number(record, "wonder_id");
    // Id 115 gets the oil icon and its text at x 65; id 99 gets no icon and its text at x 30.
    const bool withIcon = id >= kFirstIconWonder && id <= kLastIconWonder;
    // The ranges do not overlap, so at most one icon is added. Ranges added to the table have to
    // keep that, or two sprites would lie on the same spot.
    for (const auto& icon : kEffectIcons) {
        if (id < icon.first || id > icon.last) continue;
        engine::Sprite* sprite = spriteOrPlaceholder(icon.image);
        sprite->setPosition(kEffectIconPosition);
        row->addChild(sprite);
    }
    return addText(row, effectText(record), kLineFontSize, engine::Vec2(0.0f, 0.5f),
                   withIcon ? kIconEffectPosition : kEffectPosition);
}

engine::Label* addPrice(engine::Node* row, const rapidjson::Value& record) {
    engine::Label* price = ScreenLabel::label(
        VtCommonUtils::addCommas(static_cast<int64_t>(number(record, "cash")), false), kNumberFont,
        kLineFontSize, engine::Vec2(0.5f, 0.5f), kPricePosition);
    price->setTextColor(ColorRole::kWin);
    row->addChild(price, kTextZ);
    engine::Sprite* icon = spriteOrPlaceholder(kCashIcon);
    // Half the label's height puts the icon at its middle, and the rise lifts it a little: on a
    // label 24 high it sits at 14.
    icon->setPosition(kPriceIconX, price->getContentSize().height / 2.0f + kPriceIconRise);
    price->addChild(icon);
    return price;
}

// Returns the bar and hands its background back through the reference, since the caller needs
// both. The bar must stay a direct child of the background, because tick reaches the background as
// the bar's parent.
engine::ProgressTimer* addBar(engine::Node* row, engine::Node*& background) {
    background = spriteOrPlaceholder(kBarBackgroundImage);
    background->setPosition(kBarCentre);
    row->addChild(background);
    engine::ProgressTimer* bar = engine::ProgressTimer::create(spriteOrPlaceholder(kBarImage));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    bar->setPosition(kBarOffset);
    // The midpoint at the left edge and a change rate of 1 across and 0 upwards make the bar grow
    // from left to right at its full height.
    bar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    // The tag is the tick count, and the record's times are fresh when the bar is made, so it
    // starts at 0.
    bar->setTag(0);
    background->addChild(bar);
    return bar;
}

// The picture, the name and the level (hidden before the first level); returns the level.
engine::Label* addHeading(engine::Node* row, const rapidjson::Value& record) {
    const int32_t level = number(record, "wonder_level");
    engine::Sprite* picture =
        spriteOrPlaceholder(NamePattern::numbered(kPicturePattern, number(record, "wonder_id")));
    picture->setPosition(kPicturePosition);
    row->addChild(picture);
    addText(row, GameData::getString_json(record, "wonder_name"), kLineFontSize,
            engine::Vec2(0.0f, 0.5f), kNamePosition);
    engine::Label* levelLabel =
        addText(row, levelText(level), kLineFontSize, engine::Vec2(0.0f, 0.5f), kLevelPosition);
    // At level 0 the label is hidden and not left out, because rewrite needs it in the map and
    // makes it visible later.
    levelLabel->setVisible(level != 0);
    return levelLabel;
}

// The bar and the time left of the record's step.
void addStep(engine::Node* row, const rapidjson::Value& record, Widgets& widgets) {
    // The bar and time are built even when no step is running. showStepPrice hides them then, and
    // a later rewrite can show them without adding widgets to the row.
    const int64_t start = number(record, "start_time");
    const int64_t end = number(record, "end_time");
    widgets.bar = addBar(row, widgets.barBackground);
    widgets.bar->setPercentage(static_cast<float>(GuildWonderRow::progressPercent(start, end)));
    // The time is centred on the same point as the bar's background, so it reads as the bar's
    // caption.
    widgets.time =
        addText(row, timeLeftText(end), kSmallFontSize, engine::Vec2(0.5f, 0.5f), kBarCentre);
    widgets.time->setHorizontalAlignment(engine::TextHAlignment::Center);
}

// A running step shows its bar and what finishing it costs until it is over; a wonder at the
// top level shows no price.
void showStepPrice(const rapidjson::Value& record, const Widgets& widgets) {
    // Needs the widgets of addStep and addPrice, so it runs after both.
    const int64_t end = number(record, "end_time");
    const bool isRunning = running(record);
    widgets.showStep(isRunning);
    if (isRunning) {
        widgets.price->setString(finishPrice(end));
        // With an end of -30 the price stays in view; from 0 on there is no time left to pay for
        // and it is hidden along with its caption.
        widgets.showPrice(end < 0);
    } else if (number(record, "wonder_level") >= GuildWonderRow::kTopLevel) {
        widgets.showPrice(false);
    } else if (number(record, "cash") >= 1) {
        // A cash figure below 1 leaves the label as addPrice drew it.
        widgets.price->setString(std::to_string(number(record, "cash")));
    }
}

// The action button of the record's kind, enabled when the clan may act on the wonder.
CommonButton* addButton(engine::Node* row, const rapidjson::Value& record, int32_t clanTrophy,
                        GuildWonderRow::ActionHandler onAction) {
    const GuildWonderRow::ButtonKind kind = GuildWonderRow::buttonKind(record);
    // The type and id are copied as text into the handler, so a tap does not depend on the record
    // still existing.
    const std::string typeText = std::to_string(number(record, "wonder_type"));
    const std::string idText = std::to_string(number(record, "wonder_id"));
    CommonButton* button = CommonButton::create(
        VtLangHandler::valueForKey(kButtonKeys[kind]),
        [onAction = std::move(onAction), typeText, idText](engine::Ref* sender) {
            // The kind is read from the button's tag at the moment of the tap and not captured
            // here, because rewrite may have given the button another kind since.
            auto* tapped = dynamic_cast<engine::Node*>(sender);
            if (onAction && tapped) onAction(tapped->getTag(), typeText, idText);
        },
        kButtonFontSize, kind);
    button->setPosition(kButtonPosition);
    button->setEnabled(actionAllowed(record, clanTrophy));
    row->addChild(button, kTextZ);
    return button;
}

}  // namespace

std::string GuildWonderRow::widgetName(const char* prefix, int32_t wonderId) {
    return NamedNodes::nameOf(prefix, wonderId);
}

int GuildWonderRow::progressPercent(int64_t start, int64_t end) {
    // The share is taken in single precision, as the bar has always shown it: 29 s done of 100
    // fill 29 %, where double precision would make it 28.99999... and so 28.
    int64_t difference = 0;
    // The end is negative while time is left, so subtracting it adds the time left to the time
    // done: 30 s done and 90 s left give 30 - (-90) = 120. The subtraction is made in whole
    // numbers and rounded once; only if it overflows 64 bits are both times turned into floats
    // first.
    const float duration = __builtin_sub_overflow(start, end, &difference)
                               ? static_cast<float>(start) - static_cast<float>(end)
                               : static_cast<float>(difference);
    // Also takes in an end later than the start, and keeps the division below from dividing by
    // zero.
    if (!(duration > 0.0f)) return 100;
    // A start of 30 with an end of -90 gives 30 / 120 x 100 = 25. Once the end has passed the
    // share exceeds 100: a start of 130 with an end of 10 gives about 108.3, which is held at 100.
    const float percent = static_cast<float>(start) / duration * 100.0f;
    // Within the bounds the conversion truncates; every tick of a running row comes here.
    if (percent >= 100.0f) return 100;
    // A negative start, a step yet to begin, fills nothing.
    if (percent <= 0.0f) return 0;
    return static_cast<int>(percent);
}

// A running step is looked at before the level. It can be finished while its end is negative and
// completed from 0 on. An idle wonder offers Build below level 1 and Upgrade from there, at the
// top level too, where actionAllowed keeps the button disabled.
GuildWonderRow::ButtonKind GuildWonderRow::buttonKind(const rapidjson::Value& record) {
    if (running(record)) return number(record, "end_time") < 0 ? kFinish : kComplete;
    return number(record, "wonder_level") < 1 ? kBuild : kUpgrade;
}

// Returns the row without a parent, so the caller has to place it and add it to the page. The
// widgets that change later are collected in one Widgets value and stored together at the end.
engine::Node* GuildWonderRow::create(const rapidjson::Value& record, int32_t clanTrophy,
                                     bool leader, NodeMap& nodes, ActionHandler onAction) {
    const int32_t id = number(record, "wonder_id");
    engine::Node* row = ScreenBoxes::contentBox(kRowSize);
    Widgets widgets;
    widgets.level = addHeading(row, record);
    addStep(row, record, widgets);
    addStatusLine(row, record, clanTrophy);
    widgets.effect = addEffect(row, record);
    widgets.cost = addText(row, VtLangHandler::valueForKey("Cost"), kLineFontSize,
                           engine::Vec2(0.5f, 0.5f), kCostPosition);
    widgets.price = addPrice(row, record);
    // Comes after the step and price widgets exist and before the test for the leader, which must
    // have the last word on whether the price is seen.
    showStepPrice(record, widgets);
    widgets.button = addButton(row, record, clanTrophy, std::move(onAction));
    // The price and button are made for other members too and only hidden, so that the map holds
    // the full set of widgets whoever is looking.
    if (!leader) {
        widgets.showPrice(false);
        widgets.button->setVisible(false);
    }
    // Stored once all the fields are set; from here on rewrite and tick can find the row.
    widgets.insertInto(nodes, id);
    return row;
}

// Works on the widgets already drawn, so the picture, the name and all positions stay and nothing
// is added to the row.
bool GuildWonderRow::rewrite(const rapidjson::Value& record, int32_t clanTrophy, NodeMap& nodes) {
    const Widgets widgets = Widgets::find(nodes, number(record, "wonder_id"));
    if (!widgets.complete()) return false;
    const int32_t level = number(record, "wonder_level");
    const int64_t start = number(record, "start_time");
    const int64_t end = number(record, "end_time");

    widgets.level->setString(levelText(level));
    widgets.level->setVisible(true);
    // The answer may bring a new level, and the trophies may differ from those at drawing, so the
    // right to act is worked out again.
    widgets.button->setEnabled(actionAllowed(record, clanTrophy));
    widgets.effect->setString(effectText(record));
    widgets.bar->setPercentage(static_cast<float>(progressPercent(start, end)));
    // The fresh times are as of this answer: the ticks count from here.
    widgets.bar->setTag(0);
    widgets.time->setString(end > 0 ? VtLangHandler::valueForKey("Completed")
                                    : VtCommonUtils::secToTimeString(clampedSeconds(-end), 1));

    const bool isRunning = running(record);
    setButtonKind(widgets.button, isRunning ? kFinish : (level < 1 ? kBuild : kUpgrade));
    widgets.showStep(isRunning);
    if (isRunning) {
        widgets.price->setString(finishPrice(end));
        widgets.price->setVisible(true);
    } else if (number(record, "cash") >= 1) {
        widgets.price->setString(std::to_string(number(record, "cash")));
        widgets.price->setVisible(true);
    }
    widgets.cost->setVisible(true);
    return true;
}

namespace {

// The order counts: StepTimes::of takes the fields by their position in this array, so a change
// here has to be made there as well.
constexpr std::array<std::string_view, 4> kStepMembers = {"is_progress", "wonder_id", "start_time",
                                                          "end_time"};

// Where the step members stood in the last record read: the records of a list come with their
// members in one order, so a tick over the rows finds them there on every row after the first.
// Only a hint: a record is read through it only when it has as many members and those names
// stand there.
struct StepLayout {
    rapidjson::SizeType members = 0;
    // at[i] is the position in the record of the member named by kStepMembers[i].
    std::array<rapidjson::SizeType, kStepMembers.size()> at{};
};
// One layout serves all records and lives on between calls. It is shared without a lock, so step
// times have to be read on one thread.
StepLayout& lastStepLayout() {
    static StepLayout layout;
    return layout;
}

// getInt, with the usual case of a number read in line: a tick reads four a row.
int32_t stepNumber(const rapidjson::Value& value) {
    // GetInt may be called only on a value that holds a 32-bit integer, so the type is asked first
    // and everything else goes through getInt.
    return value.IsInt() ? value.GetInt() : getInt(value);
}

// Shown by the first tick and then left: a tick passes every running row every second.
void showIfHidden(engine::Node* node) {
    if (!node->isVisible()) node->setVisible(true);
}

// The lengths are compared first because std::equal is given only the start of the second text and
// would otherwise read on past a shorter name.
bool nameIs(const rapidjson::Value& name, std::string_view expected) {
    return name.GetStringLength() == expected.size() &&
           std::equal(expected.begin(), expected.end(), name.GetString());
}

// The step members through the layout of the last record, or nothing when this one differs.
std::optional<std::array<const rapidjson::Value*, kStepMembers.size()>> stepMembersAsLast(
    const rapidjson::Value& record) {
    const StepLayout& layout = lastStepLayout();
    // Another number of members means another layout, and the remembered positions might lie past
    // the end of this record.
    if (!record.IsObject() || record.MemberCount() != layout.members) return std::nullopt;
    std::array<const rapidjson::Value*, kStepMembers.size()> fields{};
    const auto begin = record.MemberBegin();
    for (size_t i = 0; i < kStepMembers.size(); ++i) {
        const auto& member = begin[layout.at[i]];
        // A record can have as many members in another order. Checking the name at each position
        // sends such a record to the search by name instead of taking a wrong value from it.
        if (!nameIs(member.name, kStepMembers[i])) return std::nullopt;
        fields[i] = &member.value;
    }
    return fields;
}

// Remembers where the members stand in record, when every one of them is there once.
void rememberStepLayout(const rapidjson::Value& record) {
    if (!record.IsObject()) return;
    // Filled apart from the shared layout, so a record that turns out to be unsuitable leaves the
    // last good one in place.
    StepLayout layout;
    layout.members = record.MemberCount();
    std::array<int, kStepMembers.size()> seen{};
    rapidjson::SizeType index = 0;
    for (const auto& member : record.GetObject()) {
        for (size_t i = 0; i < kStepMembers.size(); ++i) {
            if (!nameIs(member.name, kStepMembers[i])) continue;
            ++seen[i];
            // Members in the order wonder_name, wonder_id, is_progress, start_time, end_time give
            // the positions 2, 1, 3, 4, as is_progress comes first in kStepMembers.
            layout.at[i] = index;
        }
        ++index;
    }
    for (int count : seen) {
        // A name that is missing or there twice has no single position to remember.
        if (count != 1) return;
    }
    lastStepLayout() = layout;
}

}  // namespace

GuildWonderRow::StepTimes GuildWonderRow::StepTimes::of(const rapidjson::Value& record) {
    // Pays off from the second record of the same shape. When the layout does not fit, the members
    // are picked by name and their positions remembered for the next row.
    auto fields = stepMembersAsLast(record);
    if (!fields) {
        fields = JsonRecord::pick<kStepMembers.size()>(record, kStepMembers);
        rememberStepLayout(record);
    }
    const auto& found = *fields;
    // In the order in which StepTimes declares its fields: running, id, start, end.
    return {stepNumber(*found[0]) == 1, stepNumber(*found[1]), stepNumber(*found[2]),
            stepNumber(*found[3])};
}

std::optional<GuildWonderRow::TickWidgets> GuildWonderRow::TickWidgets::find(const NodeMap& nodes,
                                                                             int32_t wonderId) {
    TickWidgets widgets{nodes.find<engine::ProgressTimer>(kBarName, wonderId),
                        nodes.find<engine::Label>(kTimeName, wonderId),
                        {}};
    // The bar's parent is its background, which tick has to show, so a bar that has been taken off
    // its background counts as not found.
    if (!widgets.bar || !widgets.time || !widgets.bar->getParent()) return std::nullopt;
    return widgets;
}

// Looks the widgets up by name on each call and drops them afterwards; a page that ticks many rows
// can keep its TickWidgets and call the other overload. Neither overload looks at times.running,
// so the caller has to leave out idle records, whose bar would otherwise appear.
bool GuildWonderRow::tick(const rapidjson::Value& record, NodeMap& nodes) {
    const StepTimes times = StepTimes::of(record);
    std::optional<TickWidgets> widgets = TickWidgets::find(nodes, times.id);
    if (!widgets) return false;
    tick(times, *widgets, engine::Application::instance().currentLanguage());
    return true;
}

void GuildWonderRow::tick(const StepTimes& times, TickWidgets& widgets, engine::Language language) {
    // Start 30 and end -90 become 35 and -85 at the fifth tick. The duration stays 120 while the
    // share goes from 25 to 29 percent. Counting in the tag also means that a row must be ticked
    // once a second and no more, or its clock runs ahead.
    const int ticks = widgets.bar->getTag() + 1;
    widgets.bar->setTag(ticks);
    // Widened before the ticks are added, so times near the limits of 32 bits do not overflow.
    const int64_t start = static_cast<int64_t>(times.start) + ticks;
    const int64_t end = static_cast<int64_t>(times.end) + ticks;
    widgets.bar->setPercentage(static_cast<float>(progressPercent(start, end)));
    // Has to keep the same limit as timeLeftText, or the text would change meaning between drawing
    // a row and its first tick.
    if (end > 0) {
        widgets.time->setString(VtLangHandler::valueForKey("Completed"));
    } else {
        widgets.time->setString(widgets.timeText.show(clampedSeconds(-end), language));
    }
    // Both are hidden on a row drawn while no step was running. The bar is shown through its
    // background, as in showStep.
    showIfHidden(widgets.bar->getParent());
    showIfHidden(widgets.time.get());
}
