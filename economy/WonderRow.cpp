/*
 * Builds the list row of one wonder and keeps it current. create reads the record into Figures,
 * adds the pieces to a box and registers the nodes that change later under a prefix plus the
 * wonder's id, then looks them up as Nodes to set the first state. tick moves the bar or the
 * collect countdown on by one step per call, and redraw refills the row from a record. The steps
 * counted since the last drawing live in the tags of the progress fill and the collect countdown:
 * tick raises them, redraw sets them back to zero.
 */
#include "economy/WonderRow.h"

#include <string>

#include "core/GameData.h"
#include "core/JsonRecord.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "core/WonderEffect.h"
#include "economy/WonderTimes.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/NamedNodes.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr engine::Size kBoxSize{640.0f, 190.0f};
// Above the default order of 0 used for the picture, the bar frame and the buttons, so labels
// added with it are drawn on top of them.
constexpr int kTextZ = 2;
constexpr float kFontSize = 20.0f;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr float kCountdownFontSize = 19.0f;
constexpr float kCollectFontSize = 16.0f;
constexpr int kButtonFontSize = 25;
constexpr engine::Vec2 kPicture{125.0f, 100.0f};
constexpr engine::Vec2 kName{240.0f, 130.0f};
constexpr engine::Vec2 kLevel{240.0f, 100.0f};
constexpr engine::Vec2 kBar{340.0f, 70.0f};
constexpr engine::Vec2 kFill{4.0f, 3.0f};
constexpr engine::Vec2 kStateLine{240.0f, 70.0f};
constexpr engine::Vec2 kCollectableEffect{65.0f, 30.0f};
constexpr engine::Vec2 kEffectIcon{45.0f, 30.0f};
constexpr engine::Vec2 kEffect{30.0f, 30.0f};
constexpr engine::Vec2 kCostCaption{555.0f, 150.0f};
constexpr engine::Vec2 kCoin{555.0f, 120.0f};
constexpr engine::Vec2 kCash{570.0f, 120.0f};
constexpr float kCashIconX = -17.0f;
constexpr float kCashIconRise = 2.0f;
constexpr engine::Vec2 kMainButton{555.0f, 60.0f};
constexpr engine::Vec2 kCollectButton{435.0f, 60.0f};
constexpr float kCollectTimeDrop = 25.0f;
constexpr int kSectionSize = 100;
constexpr engine::Vec2 kLeftMiddle{0.0f, 0.5f};
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr const char* kCashIcon = "image/common/icon_cash.png";
constexpr const char* kOilIcon = "image/common/icon_oil.png";
constexpr const char* kBarFrameImage = "image/mission/quest_bar2.png";
constexpr const char* kBarFillImage = "image/mission/quest_bar3.png";
constexpr const char* kCollectImageBase = "image/common/btn_04";

// The main button's caption by its action.
constexpr const char* kCaptions[] = {"Build", "Upgrade", "Finish", "Complete"};

// The numbers of a record the row reads, each through getInt.
struct Figures {
    int32_t id;
    int32_t type;
    int32_t level;
    int32_t minLevel;
    int64_t coin;
    int32_t cash;
    bool inProgress;
    int32_t start;
    // Counted in seconds relative to the moment the record describes: -90 means that 90 seconds
    // are left, and a value above zero means the work is over.
    int32_t end;
    int32_t collect;

    static Figures of(const rapidjson::Value& record) {
        const JsonRecord fields(record);
        // The values are matched to the fields by position, so a field that is added or moved
        // needs the same change here. Only an is_progress of exactly 1 counts as being under
        // construction.
        return {fields.integer("wonder_id"),        fields.integer("wonder_type"),
                fields.integer("wonder_level"),     fields.integer("min_level"),
                fields.integer64("coin"),           fields.integer("cash"),
                fields.integer("is_progress") == 1, fields.integer("start_time"),
                fields.integer("end_time"),         fields.integer("collect_time")};
    }
};

// What the tick reads of a record, in one pass over its members.
struct TickFigures {
    int32_t id;
    bool inProgress;
    int32_t start;
    int32_t end;
    int32_t collect;

    static TickFigures of(const rapidjson::Value& record) {
        // The indexes used below follow the order of these names, and the 5 has to equal their
        // number. A name put in the middle shifts the ones after it.
        const auto fields = JsonRecord::pick<5>(
            record, {"wonder_id", "is_progress", "start_time", "end_time", "collect_time"});
        return {getInt(*fields[0]), getInt(*fields[1]) == 1, getInt(*fields[2]), getInt(*fields[3]),
                getInt(*fields[4])};
    }
};

// Makes the key under which the adders register a node. Nodes::find and TickNodes::find repeat the
// same prefixes as literals, so a prefix changed in one place has to change in all of them, or the
// lookup misses the node.
std::string name(const char* prefix, int32_t id) {
    return NamedNodes::nameOf(prefix, id);
}

std::string levelText(int32_t level) {
    return VtLangHandler::valueForKey("Level") + ": " + std::to_string(level);
}

std::string countdownText(int64_t seconds) {
    return VtCommonUtils::secToTimeString(WonderTimes::clampedSeconds(seconds),
                                          engine::Application::instance().currentLanguage(), true);
}

// Whole hours, then the minutes and seconds within them.
std::string clockText(int64_t seconds) {
    // 3725 seconds split into 1 hour, 2 minutes and 5 seconds and give "01:02:05". Hours are not
    // turned into days, and padding only adds a digit, so 360000 seconds give "100:00:00".
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds % 3600 / 60;
    const int64_t rest = seconds % 60;
    auto twoDigits = [](int64_t value) {
        std::string text = std::to_string(value);
        return text.size() < 2 ? "0" + text : text;
    };
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
}

// collectTime comes from the record and elapsed is the number of ticks since it was drawn. The
// countdown is worked out from both as a 64-bit value and clamped before it is formatted.
std::string collectText(int32_t wonderId, int64_t collectTime, int64_t elapsed) {
    return VtCommonUtils::secToTimeString(
        WonderTimes::clampedSeconds(WonderTimes::collectCountdown(wonderId, collectTime, elapsed)),
        1);
}

// Under construction the sign of end decides: -90 gives kFinish, 0 or more gives kComplete.
// Otherwise a level below 1 gives kBuild and a higher one kUpgrade. The result is used as an index
// into kCaptions, so these four constants and the order of that array have to stay in step.
int mainAction(const Figures& wonder) {
    if (wonder.inProgress) return wonder.end < 0 ? WonderRow::kFinish : WonderRow::kComplete;
    return wonder.level < 1 ? WonderRow::kBuild : WonderRow::kUpgrade;
}

// Tag and caption are changed together because the press handler made in addButtons reports the
// tag. With only the text changed, the button would start another action than the one it names.
// kCollect has no entry in kCaptions and must not be passed here.
void setMainAction(CommonButton* button, int action) {
    button->setTag(action);
    button->setText(VtLangHandler::valueForKey(kCaptions[action]));
}

// Hands back the label it was given, so that registering can be nested inside the addChild call
// that puts the label on the box.
engine::Label* registered(NamedNodes& registry, const char* prefix, int32_t id,
                          engine::Label* label) {
    registry.insert(name(prefix, id), label);
    return label;
}

void addTitle(engine::Node* box, const rapidjson::Value& record, const Figures& wonder,
              NamedNodes& registry) {
    engine::Sprite* picture =
        spriteOrPlaceholder("image/wonder/wonder_" + std::to_string(wonder.id) + ".png");
    picture->setPosition(kPicture);
    box->addChild(picture);
    box->addChild(ScreenLabel::text(GameData::getString_json(record, "wonder_name"), kFontSize,
                                    kLeftMiddle, kName),
                  kTextZ);
    engine::Label* level =
        ScreenLabel::text(levelText(wonder.level), kFontSize, kLeftMiddle, kLevel);
    // The label is made for an unbuilt wonder too and merely hidden: Nodes::find returns nothing
    // if it is absent, and redraw makes it visible later.
    level->setVisible(wonder.level > 0);
    box->addChild(registered(registry, "wonder_level_", wonder.id, level), kTextZ);
}

void addProgressBar(engine::Node* box, const Figures& wonder, NamedNodes& registry) {
    engine::Sprite* frame = spriteOrPlaceholder(kBarFrameImage);
    frame->setPosition(kBar);
    // The frame starts hidden, and the fill, being its child, is hidden with it. showConstruction
    // or tick reveals them when the wonder is under construction.
    frame->setVisible(false);
    box->addChild(frame);
    registry.insert(name("wonder_progress_bg_", wonder.id), frame);
    // If no fill can be made, none is registered. Nodes::find then returns nullopt, and create
    // leaves the row as the adders set it up.
    if (engine::ProgressTimer* fill =
            engine::ProgressTimer::create(spriteOrPlaceholder(kBarFillImage))) {
        fill->setType(engine::ProgressTimer::Type::Bar);
        // A midpoint on the left edge together with a change rate along x only makes the bar grow
        // from left to right at full height.
        fill->setMidpoint(engine::Vec2(0.0f, 0.5f));
        fill->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
        fill->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        fill->setPosition(kFill);
        fill->setPercentage(
            static_cast<float>(WonderTimes::progressPercent(wonder.start, wonder.end, 0)));
        // The tag is the count of elapsed seconds that tick adds to, not an identifier. It starts
        // at 0 because the percentage above is for the record's own moment.
        fill->setTag(0);
        frame->addChild(fill);
        registry.insert(name("wonder_progress_", wonder.id), fill);
    }
    engine::Label* countdown =
        ScreenLabel::text(wonder.end <= 0 ? countdownText(-static_cast<int64_t>(wonder.end))
                                          : VtLangHandler::valueForKey("Completed"),
                          kCountdownFontSize, kCentre, kBar);
    countdown->setHorizontalAlignment(engine::TextHAlignment::Center);
    countdown->enableOutline(engine::Color4B::BLACK, 1);
    if (wonder.end > 0) CommonLayer::bold(countdown, 0.5f);
    countdown->setVisible(false);
    box->addChild(registered(registry, "wonder_progress_label_", wonder.id, countdown), kTextZ);
}

void addStateLine(engine::Node* box, const Figures& wonder, int32_t playerLevel) {
    std::string line;
    // The level requirement is tested first, so it hides the top level text if both apply. With
    // minLevel 10, a player at level 9 sees the requirement and a player at level 10 does not.
    // When neither applies, no label is added.
    if (wonder.minLevel > playerLevel) {
        line = TextFiller::fill(VtLangHandler::valueForKey("open_building_limit_level"),
                                {wonder.minLevel});
    } else if (wonder.level >= WonderRow::kTopLevel) {
        line = VtLangHandler::valueForKey("MAX LEVEL");
    } else {
        return;
    }
    engine::Label* label = ScreenLabel::coloured(
        ScreenLabel::text(line, kFontSize, kLeftMiddle, kStateLine), engine::Color3B::RED);
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    box->addChild(label, kTextZ);
}

const char* yieldIcon(int32_t wonderId) {
    if (WonderTimes::yieldsCash(wonderId)) return kCashIcon;
    if (WonderTimes::yieldsOil(wonderId)) return kOilIcon;
    return nullptr;
}

void addEffect(engine::Node* box, const rapidjson::Value& record, const Figures& wonder,
               NamedNodes& registry) {
    const bool collectable = WonderTimes::isCollectable(wonder.id);
    engine::Label* effect =
        ScreenLabel::text(WonderRow::effectText(record, wonder.level), kFontSize, kLeftMiddle,
                          collectable ? kCollectableEffect : kEffect);
    effect->setHorizontalAlignment(engine::TextHAlignment::Left);
    box->addChild(registered(registry, "wonder_desc_", wonder.id, effect), kTextZ);
    // A collectable wonder that yields neither cash nor oil gets a null icon name and so no
    // sprite, though its text keeps the indented place.
    if (const char* icon = collectable ? yieldIcon(wonder.id) : nullptr) {
        engine::Sprite* sprite = spriteOrPlaceholder(icon);
        sprite->setPosition(kEffectIcon);
        box->addChild(sprite, kTextZ);
    }
}

void addPrice(engine::Node* box, const Figures& wonder, NamedNodes& registry) {
    box->addChild(registered(registry, "wonder_cost_label_", wonder.id,
                             ScreenLabel::text(VtLangHandler::valueForKey("Cost"), kFontSize,
                                               kCentre, kCostCaption)),
                  kTextZ);
    // Both price labels are made whatever the price is, because Nodes::find needs both; visibility
    // alone picks one. Coin 1000 with cash 50 shows the coin price, coin 0 with cash 50 the cash
    // price, and 0 with 0 shows neither.
    engine::Label* coin =
        ScreenLabel::coloured(ScreenLabel::label(VtCommonUtils::addCommas(wonder.coin, true),
                                                 kNumberFont, kFontSize, kCentre, kCoin),
                              ColorRole::kWin);
    coin->setVisible(wonder.coin > 0);
    box->addChild(registered(registry, "wonder_coin_", wonder.id, coin), kTextZ);
    engine::Label* cash =
        ScreenLabel::coloured(ScreenLabel::label(VtCommonUtils::addCommas(wonder.cash, false),
                                                 kNumberFont, kFontSize, kCentre, kCash),
                              ColorRole::kWin);
    cash->setVisible(wonder.coin < 1 && wonder.cash > 0);
    engine::Sprite* icon = spriteOrPlaceholder(kCashIcon);
    icon->setPosition(kCashIconX, cash->getContentSize().height / 2.0f + kCashIconRise);
    // As a child of the cash label the icon is shown and hidden with it, so it needs no name in
    // the registry.
    cash->addChild(icon);
    box->addChild(registered(registry, "wonder_cash_", wonder.id, cash), kTextZ);
}

void addButtons(engine::Node* box, const Figures& wonder, int32_t playerLevel, NamedNodes& registry,
                const WonderRow::OnAction& onAction) {
    const int32_t type = wonder.type;
    const int32_t id = wonder.id;
    const int action = mainAction(wonder);
    CommonButton* main = CommonButton::create(
        VtLangHandler::valueForKey(kCaptions[action]),
        [onAction, type, id](engine::Ref* sender) {
            // The tag is read at the moment of the press instead of being captured, so the handler
            // reports the action that setMainAction stored last. The type, the id and the callback
            // are captured by value because the button outlives this call. With an empty callback
            // a press does nothing.
            if (onAction) onAction(static_cast<engine::Node*>(sender)->getTag(), type, id);
        },
        kButtonFontSize, action);
    if (main) {
        main->setPosition(kMainButton);
        // Both conditions must hold: the player has reached minLevel, equality included, and the
        // wonder is still below the top level.
        main->setEnabled(wonder.minLevel <= playerLevel && wonder.level < WonderRow::kTopLevel);
        box->addChild(main);
        registry.insert(name("btn_buy_", id), main);
    }
    // A row for any other wonder ends here with no Collect nodes registered, which matches
    // Nodes::find asking for them only when the wonder is collectable.
    if (!WonderTimes::isCollectable(id)) return;
    CommonButton* collect = CommonButton::create(
        VtLangHandler::valueForKey("Collect"), kCollectImageBase,
        [onAction, type, id](engine::Ref*) {
            // This button has a single action, so the handler passes kCollect directly and its tag
            // plays no part.
            if (onAction) onAction(WonderRow::kCollect, type, id);
        },
        kButtonFontSize, 0, false);
    if (!collect) return;
    collect->setPosition(kCollectButton);
    box->addChild(collect);
    registry.insert(name("btn_collect_", id), collect);
    engine::Label* countdown = ScreenLabel::coloured(
        ScreenLabel::text(collectText(id, wonder.collect, 0), kCollectFontSize, kCentre,
                          engine::Vec2(kCollectButton.x, kCollectButton.y - kCollectTimeDrop)),
        ColorRole::kHint);
    // Elapsed seconds for collecting, counted apart from those on the progress fill. tick advances
    // one or the other, depending on whether the wonder is under construction.
    countdown->setTag(0);
    box->addChild(registered(registry, "btn_collect_time_", id, countdown), kTextZ);
}

// The price labels for a wonder that is not being built: the coin price, else the cash price,
// else they stay as they are.
void showPrice(const WonderRow::Nodes& nodes, const Figures& wonder) {
    if (wonder.coin > 0) {
        nodes.coin->setString(VtCommonUtils::addCommas(wonder.coin, true));
        nodes.coin->setVisible(true);
        nodes.cash->setVisible(false);
    } else if (wonder.cash > 0) {
        nodes.cash->setString(std::to_string(wonder.cash));
        nodes.cash->setVisible(true);
        nodes.coin->setVisible(false);
    }
}

void showFinishPrice(const WonderRow::Nodes& nodes, const Figures& wonder) {
    // The price is worked out from the record's end time, and it is a cash price, so the coin
    // label gives way to it even when the wonder has a coin price.
    nodes.cash->setString(std::to_string(WonderTimes::finishCash(wonder.end)));
    nodes.cash->setVisible(true);
    nodes.coin->setVisible(false);
}

void showConstruction(const WonderRow::Nodes& nodes, bool shown) {
    nodes.progressFrame->setVisible(shown);
    nodes.progress->setVisible(shown);
    // The countdown is a child of the box and not of the frame, so hiding the frame would leave it
    // on screen; it has to be switched separately.
    nodes.progressLabel->setVisible(shown);
}

// The first state of the price, the bar and Collect once the row is built.
void applyBuiltState(const WonderRow::Nodes& nodes, const Figures& wonder) {
    if (wonder.inProgress) {
        showConstruction(nodes, true);
        showFinishPrice(nodes, wonder);
        // This has to come after showFinishPrice, which has just made the cash label visible. With
        // end at -90 the finishing price stays; at 0 the caption and both prices go.
        if (wonder.end >= 0) {
            // Complete costs nothing.
            nodes.costCaption->setVisible(false);
            nodes.coin->setVisible(false);
            nodes.cash->setVisible(false);
        }
    } else if (wonder.level >= WonderRow::kTopLevel) {
        nodes.costCaption->setVisible(false);
        nodes.coin->setVisible(false);
        nodes.cash->setVisible(false);
    } else {
        showPrice(nodes, wonder);
    }
}

// Collect is offered on a built wonder that is not being built, pressable once its period has
// passed; its countdown is shown while it waits.
void applyCollectState(const WonderRow::Nodes& nodes, const Figures& wonder) {
    // A null collect means that the wonder is not collectable, since Nodes::find fills in both
    // Collect nodes or returns nothing.
    if (!nodes.collect) return;
    const bool shown = wonder.level > 0 && !wonder.inProgress;
    // Tests the record's time with no elapsed seconds added, so the answer holds only at the
    // moment of drawing. redraw therefore sets the countdown's tag to 0 before it calls this, and
    // tick repeats the test with its own count.
    const bool ready = WonderTimes::collectReady(wonder.id, wonder.collect);
    nodes.collect->setVisible(shown);
    nodes.collect->setEnabled(ready);
    nodes.collectTime->setVisible(shown && !ready);
}

}  // namespace

std::optional<WonderRow::Nodes> WonderRow::Nodes::find(const NamedNodes& registry,
                                                       int32_t wonderId) {
    Nodes nodes;
    nodes.level = registry.find<engine::Label>("wonder_level_", wonderId);
    nodes.progressFrame = registry.find("wonder_progress_bg_", wonderId);
    nodes.progress = registry.find<engine::ProgressTimer>("wonder_progress_", wonderId);
    nodes.progressLabel = registry.find<engine::Label>("wonder_progress_label_", wonderId);
    nodes.description = registry.find<engine::Label>("wonder_desc_", wonderId);
    nodes.costCaption = registry.find<engine::Label>("wonder_cost_label_", wonderId);
    nodes.coin = registry.find<engine::Label>("wonder_coin_", wonderId);
    nodes.cash = registry.find<engine::Label>("wonder_cash_", wonderId);
    nodes.mainButton = registry.find<CommonButton>("btn_buy_", wonderId);
    // All or nothing: one absent node makes the whole lookup fail, so code that receives a Nodes
    // can use these members without testing them.
    if (!nodes.level || !nodes.progressFrame || !nodes.progress || !nodes.progressLabel ||
        !nodes.description || !nodes.costCaption || !nodes.coin || !nodes.cash ||
        !nodes.mainButton) {
        return std::nullopt;
    }
    if (WonderTimes::isCollectable(wonderId)) {
        nodes.collect = registry.find<CommonButton>("btn_collect_", wonderId);
        nodes.collectTime = registry.find<engine::Label>("btn_collect_time_", wonderId);
        if (!nodes.collect || !nodes.collectTime) return std::nullopt;
    }
    return nodes;
}

engine::Node* WonderRow::create(const rapidjson::Value& record, int32_t playerLevel,
                                NamedNodes& registry, const OnAction& onAction) {
    const Figures wonder = Figures::of(record);
    engine::Scale9Sprite* box = ScreenBoxes::contentBox(kBoxSize);
    addTitle(box, record, wonder, registry);
    addProgressBar(box, wonder, registry);
    addStateLine(box, wonder, playerLevel);
    addEffect(box, record, wonder, registry);
    addPrice(box, wonder, registry);
    addButtons(box, wonder, playerLevel, registry, onAction);
    // The lookup comes last because it needs what every adder before it has registered. If it
    // fails, the box is still returned, with the visibility the adders chose.
    if (const auto nodes = Nodes::find(registry, wonder.id)) {
        applyBuiltState(*nodes, wonder);
        applyCollectState(*nodes, wonder);
    }
    return box;
}

engine::Node* WonderRow::createSectionHeader(int32_t wonderId) {
    // Only the first id of each hundred opens a section: 201 leaves a remainder of 1 and uses the
    // key "wonder_section_2", while 202 gets null. The caller has to expect null for most ids.
    if (wonderId % kSectionSize != 1) return nullptr;
    const std::string section =
        VtLangHandler::valueForKey("wonder_section_" + std::to_string(wonderId / kSectionSize));
    return ScreenBoxes::sectionBar(VtLangHandler::valueForKey("Wonder") + " - " + section,
                                   kTitleFontSize, kTitleX);
}

std::optional<WonderRow::TickNodes> WonderRow::TickNodes::find(const NamedNodes& registry,
                                                               int32_t wonderId) {
    // Yields a value even when some of the nodes are not registered, unlike Nodes::find. tick
    // relies on this and tests the handles it needs one by one.
    return TickNodes{registry.find<engine::ProgressTimer>("wonder_progress_", wonderId),
                     registry.find<engine::Label>("wonder_progress_label_", wonderId),
                     registry.find("wonder_progress_bg_", wonderId),
                     registry.find<CommonButton>("btn_collect_", wonderId),
                     registry.find<engine::Label>("btn_collect_time_", wonderId),
                     {}};
}

void WonderRow::tick(const NamedNodes& registry, TickCache& kept, const rapidjson::Value& record) {
    const TickFigures wonder = TickFigures::of(record);
    // The nodes are asked for by wonder id through the cache, which is given the registry lookup
    // to use for that id.
    TickNodes* nodes =
        kept.get(wonder.id, [&registry](int32_t id) { return TickNodes::find(registry, id); });
    if (wonder.inProgress) {
        engine::ProgressTimer* fill = nodes->progress.get();
        engine::Label* label = nodes->progressLabel.get();
        engine::Node* frame = nodes->progressFrame.get();
        if (!fill || !label || !frame) return;
        // One call counts as one second. The record's own times stay unchanged, and the tag
        // carries what has passed since: a tag of 29 becomes 30, and percentage and time left are
        // worked out from the record plus those 30.
        const int elapsed = fill->getTag() + 1;
        fill->setTag(elapsed);
        fill->setPercentage(
            static_cast<float>(WonderTimes::progressPercent(wonder.start, wonder.end, elapsed)));
        const int64_t left = WonderTimes::remaining(wonder.end, elapsed);
        // Zero seconds left is still written as a time; the text changes to completed on the first
        // tick below zero.
        if (left < 0) {
            label->setString(VtLangHandler::valueForKey("Completed"));
        } else {
            // Writes into the string kept with the cached nodes, so the same buffer serves from
            // tick to tick.
            VtCommonUtils::writeTimeString(nodes->countdownText, WonderTimes::clampedSeconds(left),
                                           engine::Application::instance().currentLanguage(), true);
            label->setString(nodes->countdownText);
        }
        frame->setVisible(true);
        fill->setVisible(true);
        label->setVisible(true);
    } else if (WonderTimes::isCollectable(wonder.id)) {
        CommonButton* collect = nodes->collect.get();
        engine::Label* countdown = nodes->collectTime.get();
        if (!collect || !countdown) return;
        const int elapsed = countdown->getTag() + 1;
        countdown->setTag(elapsed);
        // With a collect_time of 100 and a tag of 4, elapsed is 5 and the test is made with 105.
        // The sum is formed in 64 bits so that a large record value cannot overflow. This branch
        // only enables the button; disabling it is left to applyCollectState.
        if (WonderTimes::collectReady(wonder.id, static_cast<int64_t>(wonder.collect) + elapsed)) {
            collect->setEnabled(true);
        }
        countdown->setString(collectText(wonder.id, wonder.collect, elapsed));
        // Has to follow the enabling above: on the tick that makes the button ready, the countdown
        // disappears at once. It also stays hidden while the button itself is hidden.
        countdown->setVisible(collect->isVisible() && !collect->isEnabled());
    }
}

void WonderRow::redraw(const Nodes& nodes, const rapidjson::Value& record, int32_t playerLevel) {
    const Figures wonder = Figures::of(record);
    nodes.coin->setString(VtCommonUtils::addCommas(wonder.coin, true));
    nodes.level->setString(levelText(wonder.level));
    nodes.level->setVisible(true);

    nodes.mainButton->setEnabled(playerLevel >= wonder.minLevel);
    setMainAction(nodes.mainButton, wonder.inProgress  ? kFinish
                                    : wonder.level < 1 ? kBuild
                                                       : kUpgrade);
    nodes.description->setString(effectText(record, wonder.level));

    // The record's times are taken as starting afresh, so the count goes back to 0 before the
    // percentage is set. An old count left here would be added to the new times by the next tick.
    nodes.progress->setTag(0);
    nodes.progress->setPercentage(
        static_cast<float>(WonderTimes::progressPercent(wonder.start, wonder.end, 0)));
    nodes.progressLabel->setString(wonder.end < 1 ? clockText(-static_cast<int64_t>(wonder.end))
                                                  : VtLangHandler::valueForKey("Completed"));
    showConstruction(nodes, wonder.inProgress);
    if (wonder.inProgress) {
        showFinishPrice(nodes, wonder);
    } else {
        showPrice(nodes, wonder);
    }
    // applyBuiltState may have hidden the caption when the row was created, so it is switched on
    // again here.
    nodes.costCaption->setVisible(true);

    if (nodes.collect) {
        // Reset before applyCollectState, so that the readiness it works out and the next tick
        // both start from the record's own collect time.
        nodes.collectTime->setTag(0);
        applyCollectState(nodes, wonder);
    }
}

// The level is a parameter and is not read from the record, so a caller can ask for the effect at
// another level. The purchase popup does so with one record, for the current level and for the one
// after it.
std::string WonderRow::effectText(const rapidjson::Value& record, int32_t level) {
    return WonderEffect::text(GameData::getString_json(record, "description"),
                              GameData::getInt_json(record, "wonder_id"), level,
                              GameData::getInt_json(record, "effect_value"));
}
