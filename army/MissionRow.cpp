/*
 * Builds the card of one mission in the mission list and starts the mission from it. createSharing
 * stores the index and the callback, then renderInit reads the record at that index into a Record
 * and hands it to the add functions, each of which places one part of the card. While the unit
 * slots are drawn, the units the player is short of are collected in the row; a press on the
 * button passes them to doIt, which sends the run when nothing is missing and opens the purchase
 * popup otherwise. Rows share their pictures, the member order of the records and one text buffer,
 * so a card's texts must be built strictly one after the other.
 */
#include "army/MissionRow.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "army/MissionLayer.h"
#include "army/MissionUnitBuyPopupLayer.h"
#include "core/GameData.h"
#include "core/JsonFields.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/KeptPicture.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "popups/InfoPopupKind.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NumberedPictures.h"
#include "ui/ProfileThumb.h"

namespace {

// The names every row passes as strings, made once for the run rather than once a row, and the
// pictures every row shows, looked up once.
engine::KeptPicture kCardImage("image/common/box/box2.png");
engine::KeptPicture kBarFrameImage("image/mission/quest_bar2.png");
engine::KeptPicture kBarImage("image/mission/quest_bar1.png");
engine::KeptPicture kRequirementLineImage("image/mission/required_line.png");
engine::KeptPicture kEnergyIcon("image/mission/quest_icon1.png");
engine::KeptPicture kFriendsIcon("image/mission/quest_icon2.png");
const std::string kNumbers = kNumberFont;
constexpr engine::Rect kCardSource{0.0f, 0.0f, 640.0f, 132.0f};
// The insets mark the part that stretches: x from 80 to 560 and y from 78 to 87 of the 640 by 132
// picture. The borders outside it keep their size when the card is drawn at its full height.
constexpr engine::Rect kCardInsets{80.0f, 78.0f, 480.0f, 9.0f};
constexpr float kBold = 0.5f;
constexpr engine::Vec2 kLeftMiddle{0.0f, 0.5f};

constexpr engine::Vec2 kPicturePosition{65.0f, 240.0f};
constexpr engine::Vec2 kNamePosition{115.0f, 240.0f};
constexpr int kNameWidth = 290;
constexpr float kNameFontSize = 25.0f;
// Caps the rank shown on the card: a record with rank 5 is shown as rank 3, lower ranks as they
// are.
constexpr int kShownRankLimit = 3;
constexpr engine::Vec2 kRankPosition{510.0f, 250.0f};
constexpr engine::Vec2 kPercentPosition{503.0f, 250.0f};
constexpr float kRankFontSize = 17.0f;
constexpr engine::Vec2 kBarFramePosition{510.0f, 230.0f};
constexpr engine::Vec2 kBarPosition{2.0f, 4.0f};

constexpr float kRewardFontSize = 20.0f;
constexpr engine::Vec2 kCoinPosition{40.0f, 180.0f};
constexpr engine::Vec2 kExpPosition{40.0f, 150.0f};
constexpr engine::Vec2 kLootPosition{380.0f, 155.0f};
constexpr engine::Vec2 kRadarPosition{600.0f, 180.0f};
constexpr engine::Vec2 kRequirementLinePosition{320.0f, 130.0f};
constexpr engine::Vec2 kRequirementTitlePosition{322.0f, 130.0f};
constexpr float kRequirementTitleEnglish = 12.0f;
constexpr float kRequirementTitleOther = 15.0f;
constexpr float kIconX = 50.0f;
constexpr float kIconTextX = 80.0f;
constexpr float kEnergyY = 95.0f;
constexpr float kFriendsY = 40.0f;
constexpr float kIconScale = 0.7f;

constexpr float kSlotStep = 100.0f;
constexpr float kSlotX = 70.0f;
constexpr float kSlotCountY = 25.0f;
constexpr float kSlotUnitY = 80.0f;
constexpr float kSlotCountFontSize = 17.0f;
constexpr float kSlotUnitScale = 0.8f;
constexpr engine::Vec2 kDoItPosition{545.0f, 70.0f};
const std::string kDoItImage = "image/common/btn_04";
constexpr int kDoItFontSize = 25;

// The capture chance as a word, from the highest threshold down.
struct LootChance {
    // The lowest rate that still earns the word; the bound itself is included.
    int from;
    const char* key;
};
// The order matters, because lootChanceKey returns the first entry whose threshold is reached.
// With the lowest threshold first, a rate of 30 would be called low.
constexpr std::array<LootChance, 3> kLootChances = {{
    {25, "High Rate"},
    {10, "Mid Rate"},
    {4, "Low Rate"},
}};
constexpr const char* kLowestLootChance = "Very Low Rate";

// The label is not attached to anything yet; the caller adds it to the card and may set a colour
// first.
engine::Label* boldLabel(const std::string& text, const std::string& font, float fontSize,
                         engine::Vec2 anchor, engine::Vec2 position) {
    engine::Label* label = engine::Label::create(text, font, fontSize);
    CommonLayer::bold(label, kBold);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

// The members of a mission record the card reads, found in one pass over the record.
enum Field : size_t {
    // The enumerators are positions in kMissionFields, so both lists must keep the same order, and
    // kFieldCount must stay last because it gives the size.
    kMissionId,
    kMissionName,
    kMissionRank,
    kProgress,
    kProgressMax,
    kCoinMin,
    kCoinMax,
    kRewardExp,
    kLootUnitId,
    kLootRate,
    kRequiredEnergy,
    kRequiredFriend,
    kUnit1Count,
    kUnit1Type,
    kUnit1Id,
    kUnit2Count,
    kUnit2Type,
    kUnit2Id,
    kUnit3Count,
    kUnit3Type,
    kUnit3Id,
    kFieldCount,
};
// A name in the wrong place here still compiles, but the card would then read one member under the
// name of another. New members go at the same position in both lists.
constexpr JsonFields<kFieldCount> kMissionFields({
    "mission_id",
    "mission_name",
    "mission_rank",
    "progress",
    "progress_max",
    "coin_min",
    "coin_max",
    "reward_exp",
    "loot_unit_id",
    "loot_rate",
    "required_energy",
    "required_friend",
    "required_unit1_count",
    "required_unit1_type",
    "required_unit1_id",
    "required_unit2_count",
    "required_unit2_type",
    "required_unit2_id",
    "required_unit3_count",
    "required_unit3_type",
    "required_unit3_id",
});

// The members that name a slot's requirement.
struct SlotFields {
    Field count;
    Field type;
    Field id;
};
// The array is indexed from 0 while addUnitSlots counts slots from 1, so slot 1 is entry 0.
constexpr std::array<SlotFields, 3> kSlots = {{
    {kUnit1Count, kUnit1Type, kUnit1Id},
    {kUnit2Count, kUnit2Type, kUnit2Id},
    {kUnit3Count, kUnit3Type, kUnit3Id},
}};

// The missions' pictures, kept by number: the screen shows every mission again each time it is
// built.
NumberedPictures& missionPictures() {
    // The set is created on the first call and stays for the rest of the run, so pictures already
    // looked up serve later rows too.
    static NumberedPictures kept("image/mission/mission_%d.png");
    return kept;
}

// The texts of a card are put together here, one after the other: each label keeps its own
// copy, so a list of hundreds of cards makes no string of its own for them.
std::string& textBuffer() {
    // There is one string behind every reference handed out, and each call empties it. A text has
    // to be in its label before the next call, and two texts cannot be built side by side.
    // Clearing normally keeps the memory, so later texts reuse it.
    static std::string text;
    text.clear();
    return text;
}

// The longest 64-bit value has 20 characters with its sign, so 24 are enough and the conversion
// cannot run out of room. to_chars writes no terminator, hence the length from the end pointer.
void appendNumber(std::string& text, int64_t value) {
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, static_cast<size_t>(end - digits));
}

// The decimal text of a key of the unit list, on the stack.
struct DecimalKey {
    // The initialiser of `length` also fills `digits`. Twelve characters are enough for a 32-bit
    // int, whose longest text, "-2147483648", has 11.
    explicit DecimalKey(int value)
        : length(std::to_chars(digits, digits + sizeof digits, value).ptr - digits) {}
    // The view points into this object, so it must not be kept longer than the key itself.
    std::string_view text() const { return {digits, static_cast<size_t>(length)}; }
    char digits[12];
    std::ptrdiff_t length;
};

const rapidjson::Value& unitList() {
    return GameData::getSubDictionary_json(GameData::getInstance()->m_unitDoc, "unit_list");
}

// The unit record of a unit list, or the shared null.
const rapidjson::Value& unitRecord(const rapidjson::Value& units, int unitType, int unitId) {
    // Both keys are temporaries that live until the end of the whole return expression, so their
    // views are valid throughout the two lookups. The list goes by type first, then by id.
    return GameData::getSubDictionary_json(
        GameData::getSubDictionary_json(units, DecimalKey(unitType).text()),
        DecimalKey(unitId).text());
}

// The missions of a list are read in the order of their members, which they share.
JsonFields<kFieldCount>::Order& missionOrder() {
    static JsonFields<kFieldCount>::Order order;
    return order;
}

}  // namespace

// For a row with a callback of its own: it is wrapped once and passed on. A list of rows can call
// createSharing with one shared callback instead and avoid a copy for each row.
MissionRow* MissionRow::create(MissionLayer* missionLayer, int missionIndex,
                               RunCallback runCallback) {
    return createSharing(missionLayer, missionIndex,
                         std::make_shared<const RunCallback>(std::move(runCallback)));
}

MissionRow* MissionRow::createSharing(MissionLayer* missionLayer, int missionIndex,
                                      SharedRunCallback runCallback) {
    // The members are set before renderInit runs, because it picks the mission by m_missionIndex.
    auto* row = new MissionRow;
    row->m_missionLayer = missionLayer;
    row->m_missionIndex = missionIndex;
    row->m_runCallback = std::move(runCallback);
    return engine::autoreleaseIfInitialized(row, row->renderInit());
}

// The share is cut to a whole number, not rounded: 2 of 3 is 66.67 and gives 66. The clamp holds
// it within 0 and 100, so 7 of 5 gives 100 and a negative progress gives 0. A maximum below 1
// gives 0 before any division takes place.
int MissionRow::progressPercent(int progress, int progressMax) {
    if (progressMax < 1) return 0;
    const float share = static_cast<float>(progress) / static_cast<float>(progressMax) * 100.0f;
    return static_cast<int>(std::clamp(share, 0.0f, 100.0f));
}

// Walks the thresholds downwards: 25 gives "High Rate", 12 gives "Mid Rate", 4 gives "Low Rate",
// and 3 or less falls through to the lowest word. The result is a language key, not the text to
// show.
const char* MissionRow::lootChanceKey(int lootRate) {
    for (const LootChance& chance : kLootChances) {
        if (lootRate >= chance.from) return chance.key;
    }
    return kLowestLootChance;
}

// Lives only while renderInit runs. The add functions borrow it and copy out what must last, such
// as the ids the slot buttons capture.
struct MissionRow::Record {
    JsonFields<kFieldCount>::Values fields;
    // The font of the card's texts, asked once for the card.
    const std::string& font;
    int integer(Field field) const { return fields.integer(field); }
};

bool MissionRow::renderInit() {
    // The layer is transparent and starts with no height. An index outside the list returns true
    // with that height unchanged, so the row exists but shows nothing.
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kCardWidth, 0.0f)) return false;
    const rapidjson::Value& missions = GameData::getSubDictionary_json(
        GameData::getSubDictionary_json(GameData::getInstance()->m_missionDoc, "mission_main_data"),
        "mission_list");
    // An index the list does not reach leaves the row empty.
    if (!missions.IsArray() || m_missionIndex < 0 ||
        static_cast<rapidjson::SizeType>(m_missionIndex) >= missions.Size()) {
        return true;
    }
    // The index has been checked against the list just above, so the cast and the access are
    // within range.
    const Record mission{
        kMissionFields.read(missions[static_cast<rapidjson::SizeType>(m_missionIndex)],
                            missionOrder()),
        textFont()};

    engine::Scale9Sprite* card = nineSliceOrPlaceholder(kCardImage, kCardSource, kCardInsets,
                                                        engine::Size(kCardWidth, kCardHeight));
    card->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    card->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, card, 0.0f);

    addHeading(card, mission);
    addProgress(card, mission);
    addRewards(card, mission);
    addRequirements(card, mission);
    addUnitSlots(card, mission);
    addDoIt(card, mission.integer(kMissionId));
    return true;
}

void MissionRow::addHeading(engine::Node* card, const Record& mission) {
    engine::Sprite* picture =
        spriteOrPlaceholder(missionPictures().of(mission.integer(kMissionId)));
    picture->setPosition(kPicturePosition);
    card->addChild(picture);

    std::string& nameText = textBuffer();
    const rapidjson::Value& nameValue = mission.fields[kMissionName];
    // A name that is not a string leaves the buffer empty, and the label is then made with no
    // text.
    if (nameValue.IsString()) nameText.assign(nameValue.GetString(), nameValue.GetStringLength());
    // The name gets a width limit of 290 because the rank and the progress bar take up the right
    // side of the card.
    engine::Label* name =
        CommonLayer::fittedLabel(nameText, mission.font, kNameFontSize, kNameWidth);
    CommonLayer::bold(name, kBold);
    name->setAnchorPoint(kLeftMiddle);
    name->setPosition(kNamePosition);
    card->addChild(name);

    const int rank = std::min(mission.integer(kMissionRank), kShownRankLimit);
    m_rankLabel = boldLabel(TextFiller::fill(VtLangHandler::valueForKey("mission_rank"), {rank}),
                            mission.font, kRankFontSize, kLeftMiddle, kRankPosition);
    card->addChild(m_rankLabel);
}

// The label and the bar take their value from the same percent, so they cannot disagree: at 2 of 3
// the text reads "66%" and the bar stands at 66.
void MissionRow::addProgress(engine::Node* card, const Record& mission) {
    const int percent = progressPercent(mission.integer(kProgress), mission.integer(kProgressMax));
    std::string& text = textBuffer();
    appendNumber(text, percent);
    text += '%';
    // Anchored at its right edge, the text grows to the left from x 503, away from the rank label
    // that starts at 510.
    m_percentLabel =
        boldLabel(text, kNumbers, kRankFontSize, engine::Vec2(1.0f, 0.5f), kPercentPosition);
    card->addChild(m_percentLabel);

    engine::Sprite* frame = spriteOrPlaceholder(kBarFrameImage);
    frame->setPosition(kBarFramePosition);
    card->addChild(frame);
    m_progressBar = engine::ProgressTimer::create(spriteOrPlaceholder(kBarImage));
    // Without a bar the card keeps its empty frame and the percentage text.
    if (!m_progressBar) return;
    m_progressBar->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint at the left edge together with a change rate along x only makes the bar fill
    // from left to right at full height.
    m_progressBar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    m_progressBar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    m_progressBar->setPercentage(static_cast<float>(percent));
    m_progressBar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_progressBar->setPosition(kBarPosition);
    // The bar belongs to the frame, so kBarPosition is an offset inside the frame and not a place
    // on the card.
    frame->addChild(m_progressBar);
}

// Coins and experience are shown for each mission. The loot line needs a loot unit id above 0, and
// the radar hint comes after that check, so it appears only on missions that have something to
// capture.
void MissionRow::addRewards(engine::Node* card, const Record& mission) {
    std::string& coinText = textBuffer();
    coinText.append("+$");
    VtCommonUtils::appendCommas(coinText, mission.integer(kCoinMin), false);
    coinText.append(" ~ $");
    VtCommonUtils::appendCommas(coinText, mission.integer(kCoinMax), false);
    engine::Label* coin =
        boldLabel(coinText, kNumbers, kRewardFontSize, kLeftMiddle, kCoinPosition);
    coin->setTextColor(ColorRole::kWin);
    card->addChild(coin);

    // This is the same string as coinText, now emptied. That is fine here because the coin label
    // has already been made from it.
    std::string& expText = textBuffer();
    expText += '+';
    appendNumber(expText, mission.integer(kRewardExp));
    expText += ' ';
    expText.append(VtLangHandler::valueForKey("EXP"));
    card->addChild(boldLabel(expText, mission.font, kRewardFontSize, kLeftMiddle, kExpPosition));

    if (mission.integer(kLootUnitId) <= 0) return;
    std::string& lootText = textBuffer();
    lootText.append(VtLangHandler::valueForKey("loot_mission"));
    lootText += '(';
    lootText.append(VtLangHandler::valueForKey(lootChanceKey(mission.integer(kLootRate))));
    lootText += ')';
    engine::Label* loot = engine::Label::create(lootText, mission.font, kRewardFontSize);
    loot->setTextColor(ColorRole::kHint);
    loot->setPosition(kLootPosition);
    card->addChild(loot);

    const rapidjson::Value& info =
        GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
    // The radar comes from the user record, not from the mission: any remaining radar_time above 0
    // shows the hint.
    if (GameData::getInt_json(info, "radar_time") <= 0) return;
    engine::Label* radar = engine::Label::create(VtLangHandler::valueForKey("use_radar"),
                                                 mission.font, kRewardFontSize);
    radar->setTextColor(ColorRole::kHighlight);
    radar->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    radar->setPosition(kRadarPosition);
    card->addChild(radar);
}

void MissionRow::addRequirements(engine::Node* card, const Record& mission) {
    engine::Sprite* line = spriteOrPlaceholder(kRequirementLineImage);
    line->setPosition(kRequirementLinePosition);
    card->addChild(line);
    const bool english =
        engine::Application::instance().currentLanguage() == engine::Language::English;
    // The title has its own size for English, 12 against 15 for the other languages, at the same
    // centred position.
    engine::Label* title = boldLabel(VtLangHandler::valueForKey("Requirements"), mission.font,
                                     english ? kRequirementTitleEnglish : kRequirementTitleOther,
                                     engine::Vec2(0.5f, 0.5f), kRequirementTitlePosition);
    title->setTextColor(ColorRole::kHint);
    card->addChild(title);

    struct Need {
        engine::KeptPicture& icon;
        Field field;
        float y;
    };
    // Energy and friends differ only in icon, member and height, so one loop draws both. The
    // figures are the plain requirements; the card does not compare them with what the player has.
    for (const Need& need : {Need{kEnergyIcon, kRequiredEnergy, kEnergyY},
                             Need{kFriendsIcon, kRequiredFriend, kFriendsY}}) {
        engine::Sprite* icon = spriteOrPlaceholder(need.icon);
        icon->setScale(kIconScale);
        icon->setPosition(kIconX, need.y);
        card->addChild(icon);
        std::string& text = textBuffer();
        appendNumber(text, mission.integer(need.field));
        card->addChild(boldLabel(text, kNumbers, kRewardFontSize, kLeftMiddle,
                                 engine::Vec2(kIconTextX, need.y)));
    }
}

void MissionRow::addUnitSlots(engine::Node* card, const Record& mission) {
    // Without a first requirement the mission needs no units at all.
    if (mission.integer(kSlots[0].count) < 1) return;
    const rapidjson::Value& units = unitList();
    // The slot number also decides the position, so a slot that is skipped leaves its place empty
    // and the later ones do not move up.
    for (int slot = 1; slot <= static_cast<int>(kSlots.size()); ++slot) {
        const SlotFields& fields = kSlots[static_cast<size_t>(slot - 1)];
        const int count = mission.integer(fields.count);
        if (count <= 0) continue;
        const int unitType = mission.integer(fields.type);
        const int unitId = mission.integer(fields.id);
        const rapidjson::Value& unit = unitRecord(units, unitType, unitId);
        // A unit the unit document does not know is neither shown nor counted.
        if (!unit.IsObject()) continue;
        addUnitSlot(card, slot, count, unitType, unitId, unit);
    }
}

void MissionRow::addUnitSlot(engine::Node* card, int slot, int count, int unitType, int unitId,
                             const rapidjson::Value& unit) {
    // Slots count from 1, which puts them at x 170, 270 and 370.
    const float x = kSlotStep * static_cast<float>(slot) + kSlotX;
    std::string& countText = textBuffer();
    countText += 'X';
    appendNumber(countText, count);
    m_unitCountLabel = boldLabel(countText, kNumbers, kSlotCountFontSize, engine::Vec2(0.5f, 0.5f),
                                 engine::Vec2(x, kSlotCountY));
    card->addChild(m_unitCountLabel);

    engine::Button* icon = engine::Button::create(ProfileThumb::unitPicture(unitId));
    // If the button cannot be made, the count is still shown and a shortage is still recorded, so
    // the purchase does not depend on the picture.
    if (icon) {
        icon->setZoomScale(0.0f);
        icon->setScale(kSlotUnitScale);
        icon->setPosition(x, kSlotUnitY);
        // The record is looked up again at the touch: the card shows it as it is then.
        icon->addClickEventListener([unitType, unitId](engine::Ref*) {
            if (MainView* view = MainView::runningMainView())
                view->showInfoPopup(kInfoPopupUnit, unitRecord(unitList(), unitType, unitId), 1);
        });
        card->addChild(icon);
    }

    // A need of 10 with 4 owned leaves 6 missing; owning 10 or more gives zero or less, and the
    // slot stays in its normal colours. The subtraction is done in 64 bits and capped when it is
    // stored, so the int in BuyInfo cannot overflow.
    const int64_t missing =
        static_cast<int64_t>(count) - GameData::getInt64_json(unit, "unit_count");
    if (missing <= 0) return;
    // Entries are filled one after the other whatever slot they come from, so slots with enough
    // units leave no gaps between them. `at` checks the index instead of writing past the end.
    m_missingUnits.at(m_missingCount++) =
        BuyInfo{unitType, unitId,
                static_cast<int>(std::min<int64_t>(missing, std::numeric_limits<int32_t>::max()))};
    // A shortage is marked twice, by the dimmed picture and the red count.
    if (icon) icon->setColor(ColorRole::kDim);
    m_unitCountLabel->setTextColor(engine::Color4B(engine::Color3B::RED, 255));
}

void MissionRow::addDoIt(engine::Node* card, int missionId) {
    // The row keeps the mission and what is missing for the button: neither changes once the
    // card is built, and the button cannot be touched without its row.
    m_missionId = missionId;
    // The button is a child of the row's card, so the row outlives every press of it.
    CommonButton* button = CommonButton::create(
        VtLangHandler::valueForKey("Do it"), kDoItImage, [this](engine::Ref*) { clickDoIt(); },
        kDoItFontSize, 0);
    if (!button) return;
    button->setPosition(kDoItPosition);
    card->addChild(button);
}

void MissionRow::clickDoIt() {
    doIt(m_missionId, getMissingUnits());
}

// An empty list of missing units means the mission can run: the loading state goes up, the request
// is sent with the shared callback, or an empty one if the row has none, and the user info is
// refreshed. Otherwise nothing is requested and the purchase popup opens instead.
void MissionRow::doIt(int missionId, std::span<const BuyInfo> missing) {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    if (missing.empty()) {
        view->loadingStart(true);
        GameData::getInstance()->getDoMissionProcInfo(
            m_runCallback ? *m_runCallback : RunCallback(), missionId);
        view->refresh_pTopUserInfoLayer();
        return;
    }
    // The span only views storage owned elsewhere, so the popup gets a vector of its own.
    // m_missionLayer is used without a check, so a row that may have missing units must be created
    // with a layer.
    MissionUnitBuyPopupLayer* popup = MissionUnitBuyPopupLayer::create(
        std::vector<BuyInfo>(missing.begin(), missing.end()), m_missionLayer->unitBuyCallback());
    if (!popup) return;
    popup->setPosition(0.0f, 0.0f);
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
}
