/*
 * Turns one building record into a box for the list: the full row, or the greyed one of a locked
 * building. create lays the box and passes it through the part builders, which also register the
 * labels and buttons that may change later under names ending in the record's id. The static rules
 * at the end decide what price is shown and which buttons are enabled; they read the record and,
 * for buying, the player's level, so the same answers can be had without a row. The button
 * callbacks copy the type and id and hold no reference to the record.
 */
#include "economy/BuildingRow.h"

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "economy/BuildingPrice.h"
#include "economy/StoredRecord.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamedNodes.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

// The positions below are points inside a box of this size, so a change here means moving them
// too. Cost and Hold stand in columns at x 435 and 555, with Buy and Sell under them.
constexpr engine::Size kBoxSize{640.0f, 180.0f};
constexpr float kFontSize = 20.0f;
constexpr int kButtonFontSize = 25;
constexpr int kTextZ = 2;
constexpr engine::Vec2 kPicture{75.0f, 100.0f};
constexpr engine::Vec2 kName{140.0f, 130.0f};
constexpr engine::Vec2 kIncome{140.0f, 100.0f};
constexpr engine::Vec2 kCostCaption{435.0f, 150.0f};
constexpr engine::Vec2 kCost{435.0f, 120.0f};
constexpr engine::Vec2 kHoldCaption{555.0f, 150.0f};
constexpr engine::Vec2 kHold{555.0f, 120.0f};
constexpr engine::Vec2 kBuy{435.0f, 60.0f};
constexpr engine::Vec2 kSell{555.0f, 60.0f};
constexpr engine::Vec2 kLockedLine{140.0f, 110.0f};
constexpr const char* kBuyImageBase = "image/common/btn_04";
constexpr engine::Vec2 kLeftMiddle{0.0f, 0.5f};
constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// The id goes in without padding: building_id 7 gives "image/building/building_7.png".
std::string pictureOf(const rapidjson::Value& record) {
    return "image/building/building_" +
           std::to_string(GameData::getInt_json(record, "building_id")) + ".png";
}

// The sprite is returned so that createLocked can grey it; create has no use for it.
engine::Sprite* addPicture(engine::Node* box, const rapidjson::Value& record) {
    engine::Sprite* picture = spriteOrPlaceholder(pictureOf(record));
    picture->setPosition(kPicture);
    box->addChild(picture);
    return picture;
}

void addIncome(engine::Node* box, const rapidjson::Value& record) {
    engine::Label* caption = ScreenLabel::text(VtLangHandler::valueForKey("Income") + " : ",
                                               kFontSize, kLeftMiddle, kIncome, box);
    // The caption's width depends on the language, so the figure starts where the caption ends: a
    // caption 90 wide puts it at x 140 + 90 = 230.
    const float x = kIncome.x + caption->getContentSize().width;
    ScreenLabel::coloured(
        ScreenLabel::label(
            VtCommonUtils::addCommas(GameData::getInt64_json(record, "plus_point"), true),
            kNumberFont, kFontSize, kLeftMiddle, engine::Vec2(x, kIncome.y), box),
        ColorRole::kWin);
}

void addCost(engine::Node* box, const rapidjson::Value& record, NamedNodes& nodes,
             const std::string& id) {
    box->addChild(
        ScreenLabel::text(VtLangHandler::valueForKey("Cost"), kFontSize, kCentre, kCostCaption),
        kTextZ);
    // Without a base price the red text is not registered, so a lookup of "building_coin_<id>" has
    // to allow for finding nothing.
    if (!BuildingRow::hasPrice(record)) {
        engine::Label* none =
            ScreenLabel::text(BuildingRow::priceText(record), kFontSize, kCentre, kCost);
        ScreenLabel::coloured(none, engine::Color3B::RED);
        box->addChild(none, kTextZ);
        return;
    }
    // A base price of 1 or more leads here even when the next price does not fit in 64 bits; the
    // registered label then holds the "Not available" text.
    engine::Label* price =
        ScreenLabel::label(BuildingRow::priceText(record), kNumberFont, kFontSize, kCentre, kCost);
    ScreenLabel::coloured(price, ColorRole::kWin);
    box->addChild(price, kTextZ);
    nodes.insert(NamedNodes::nameOf("building_coin_", id), price);
}

void addHold(engine::Node* box, const rapidjson::Value& record, NamedNodes& nodes,
             const std::string& id) {
    box->addChild(
        ScreenLabel::text(VtLangHandler::valueForKey("Hold"), kFontSize, kCentre, kHoldCaption),
        kTextZ);
    engine::Label* count = ScreenLabel::label(
        VtCommonUtils::addCommas(GameData::getInt_json(record, "building_count"), false),
        kNumberFont, kFontSize, kCentre, kHold);
    box->addChild(count, kTextZ);
    // Registered also for a count of 0, so a first purchase can be written into the row without
    // building it anew.
    nodes.insert(NamedNodes::nameOf("building_count_", id), count);
}

void addButtons(engine::Node* box, const rapidjson::Value& record, int playerLevel,
                NamedNodes& nodes, const BuildingRow::OpenPopup& openPopup) {
    const std::string type = BuildingRow::typeText(record);
    const std::string id = BuildingRow::idText(record);
    // Type and id are captured by value, because a press comes long after this call has ended and
    // its local texts are gone. The inner callback also keeps its own copy of openPopup.
    auto opener = [openPopup, type, id](int mode) {
        return [openPopup, type, id, mode](engine::Ref*) {
            if (openPopup) openPopup(mode, type, id);
        };
    };
    // When no button could be made, its part is skipped and its name stays unregistered; the rest
    // of the row still stands.
    if (CommonButton* buy = CommonButton::create(VtLangHandler::valueForKey("BUY"), kBuyImageBase,
                                                 opener(0), kButtonFontSize, 0, false)) {
        buy->setPosition(kBuy);
        // A button that may not be used is disabled but still added and registered, so a later
        // change of level or count can enable it in place.
        buy->setEnabled(BuildingRow::canBuy(record, playerLevel));
        box->addChild(buy);
        nodes.insert(NamedNodes::nameOf("btn_buy_", id), buy);
    }
    if (CommonButton* sell = CommonButton::create(VtLangHandler::valueForKey("SELL"), opener(1),
                                                  kButtonFontSize, 0)) {
        sell->setPosition(kSell);
        sell->setEnabled(BuildingRow::canSell(record));
        box->addChild(sell);
        nodes.insert(NamedNodes::nameOf("btn_sell_", id), sell);
    }
}

}  // namespace

// The box is returned without a parent, and adding it is up to the caller. The names are
// registered already by then.
engine::Node* BuildingRow::create(const rapidjson::Value& record, int playerLevel,
                                  NamedNodes& nodes, const OpenPopup& openPopup) {
    engine::Scale9Sprite* box = ScreenBoxes::contentBox(kBoxSize);
    const std::string id = idText(record);
    addPicture(box, record);
    box->addChild(ScreenLabel::text(GameData::getString_json(record, "building_name"), kFontSize,
                                    kLeftMiddle, kName),
                  kTextZ);
    addIncome(box, record);
    addCost(box, record, nodes, id);
    addHold(box, record, nodes, id);
    addButtons(box, record, playerLevel, nodes, openPopup);
    return box;
}

// Takes no NamedNodes, since a locked row has no label or button that an answer would update.
engine::Node* BuildingRow::createLocked(const rapidjson::Value& record) {
    engine::Scale9Sprite* box = ScreenBoxes::contentBox(kBoxSize);
    addPicture(box, record)->setColor(ColorRole::kDim);
    // The level is filled into the localised sentence, not appended to it, so each language can
    // put the number where its grammar needs it.
    const std::string line =
        TextFiller::fill(VtLangHandler::valueForKey("open_building_limit_level"),
                         {GameData::getInt_json(record, "min_level")});
    box->addChild(ScreenLabel::text(line, kFontSize, kLeftMiddle, kLockedLine), kTextZ);
    return box;
}

// With a coin of 1000 and 3 held, the price is 1000 x (1 + 0.3) = 1300, shown as "$ 1,300". The
// two ways to have no price, a base below 1 and an overflow, end in the same text.
std::string BuildingRow::priceText(const rapidjson::Value& record) {
    const auto price = hasPrice(record)
                           ? BuildingPrice::next(GameData::getInt64_json(record, "coin"),
                                                 GameData::getInt_json(record, "building_count"))
                           : std::nullopt;
    return price ? VtCommonUtils::addCommas(*price, true)
                 : VtLangHandler::valueForKey("Not available");
}

// addCost and priceText both ask this, so the red text and the missing price go together; a second
// test written elsewhere could drift apart from it.
bool BuildingRow::hasPrice(const rapidjson::Value& record) {
    return GameData::getInt64_json(record, "coin") >= 1;
}

// The bound is inclusive: a min_level of 10 lets a player of level 10 buy and one of level 9 not.
// Coins and price play no part here.
bool BuildingRow::canBuy(const rapidjson::Value& record, int playerLevel) {
    return GameData::getInt_json(record, "min_level") <= playerLevel;
}

bool BuildingRow::canSell(const rapidjson::Value& record) {
    return GameData::getInt_json(record, "building_count") > 0;
}

std::string BuildingRow::typeText(const rapidjson::Value& record) {
    return StoredRecord::keyText(jsonMember(record, "building_type"));
}

// This text ends the names in the node table and is what the popup receives, so code that looks a
// node up has to form the id the same way.
std::string BuildingRow::idText(const rapidjson::Value& record) {
    return StoredRecord::keyText(jsonMember(record, "building_id"));
}
