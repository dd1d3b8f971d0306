// The live view's chat and reward tabs, and the reward of a finished event in the rank box.

#include <array>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "core/VtLibHandler.h"
#include "engine/Application.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "events/EventRecords.h"
#include "events/EventViewLayer.h"
#include "popups/NewsBox.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"
#include "ui/ProfileThumb.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

// The chat tab.
constexpr engine::Size kChatFrameSize{480.0f, 74.0f};
constexpr engine::Vec2 kChatFramePosition{20.0f, 35.0f};
// Smaller than the frame by 20 both ways, which leaves a border of 10 around the centred entry.
constexpr engine::Size kChatEntrySize{460.0f, 54.0f};
constexpr float kChatTextSize = 30.0f;
constexpr int kChatMaxLength = 100;
constexpr float kHintSize = 18.0f;
constexpr engine::Vec2 kHintPosition{20.0f, 10.0f};
constexpr float kOkX = 572.0f;
constexpr int kOkZ = 1;
constexpr float kLineGap = 10.0f;
constexpr float kChatMarginHeight = 20.0f;

// The reward tab.
constexpr const char* kSectionPicture = "image/common/tap_section.png";
constexpr float kSectionTitleX = 50.0f;
constexpr float kSectionGap = 10.0f;
constexpr float kTierGap = 5.0f;
constexpr float kTierTextSize = 18.0f;
constexpr float kTierX = 40.0f;
constexpr float kCashIconX = 380.0f;
constexpr float kIconGap = 5.0f;
constexpr float kOilGap = 10.0f;
constexpr float kArenaIconScale = 0.8f;
constexpr float kTabEndGap = 30.0f;
constexpr const char* kCashIcon = "image/common/icon_cash.png";
constexpr const char* kOilIcon = "image/common/icon_oil.png";
constexpr const char* kGradeName = "grade_name_%d";

// The clan war's place labels, on a device in another language than Korean and on a Korean one.
struct PlaceLabel {
    // Both texts go into the section title in place of a number; placeLabel picks one of them.
    const char* other;
    const char* korean;
};
// Indexed by the reward section less one, so a style that sets rewardPlaceLabels may have at most
// seven reward sections.
constexpr std::array<PlaceLabel, 7> kPlaceLabels = {{
    {"1st", "1"},
    {"2nd", "2"},
    {"3rd", "3"},
    {"4-5th", "4-5"},
    {"6-10th", "6-10"},
    {"11-20th", "11-20"},
    {"21th~", "21~"},
}};
// The sixth place label asks whether the application speaks English instead.
constexpr size_t kEnglishOnlyLabel = 5;

// The rank reward in the rank box: rows 80 apart, the portraits from x 480, 80 apart.
constexpr float kRewardRowStep = 80.0f;
constexpr float kRewardX = 40.0f;
constexpr float kRewardTitleY = 70.0f;
constexpr float kRewardLineY = 45.0f;
constexpr float kRewardPortraitX = 480.0f;
constexpr float kRewardPortraitStep = 80.0f;
constexpr float kRewardPortraitY = 50.0f;
constexpr float kRewardPortraitScale = 0.7f;

// Anchors a node at its left edge. The rows of this file rely on it, because rightOf takes a
// node's x for its left end.
const engine::Vec2 kLeftMiddle{0.0f, 0.5f};
MainView* mainView() {
    return MainView::runningMainView();
}

// Returns the label it was given in both cases, so it can wrap the call that makes the label.
engine::Label* outlinedIf(engine::Label* label, bool outlined) {
    return outlined ? ScreenLabel::bold(label) : label;
}

// Correct for a node anchored at its left edge: at x 100 with a width of 40 it gives 140. A
// centred node would put the next text half a width too far right.
float rightOf(const engine::Node* node) {
    return node->getPositionX() + node->getContentSize().width;
}

// Takes the section counted from 0 and does not check it, so the caller must stay within
// kPlaceLabels.
std::string placeLabel(size_t section) {
    const PlaceLabel& label = kPlaceLabels[section];
    if (section == kEnglishOnlyLabel) {
        return engine::Application::instance().currentLanguage() == engine::Language::English
                   ? label.other
                   : label.korean;
    }
    return VtLibHandler::getDeviceLanguage() == 0 ? label.other : label.korean;
}

}  // namespace

// --- The chat tab -------------------------------------------------------------------------------

void EventViewLayer::renderChat() {
    // Builds the entry frame, the hint and the OK button, then the messages of the last answer.
    // The edit box is made anew on each redraw, so the field comes back empty once a sent line has
    // been answered.
    engine::Scale9Sprite* frame = ScreenBoxes::inputFrame(kChatFrameSize);
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    frame->setPosition(kChatFramePosition);
    addChildRow(m_tabLayer, frame, 20.0f);
    // m_chatEditBox points into the current tab layer and is replaced here whenever the chat is
    // drawn; onSubmit reads the text through it.
    m_chatEditBox = engine::EditBox::create(kChatEntrySize);
    m_chatEditBox->setFontSize(kChatTextSize);
    m_chatEditBox->setFontColor(engine::Color3B::BLACK);
    m_chatEditBox->setMaxLength(kChatMaxLength);
    m_chatEditBox->setPosition(Common::getCP(frame));
    frame->addChild(m_chatEditBox);

    engine::Label* hint =
        ScreenLabel::coloured(ScreenLabel::text(VtLangHandler::valueForKey("message_max_length"),
                                                kHintSize, kLeftMiddle, kHintPosition),
                              ColorRole::kHint);
    addChildRow(m_tabLayer, hint, 10.0f);
    if (CommonButton* ok = CommonButton::create(
            VtLangHandler::valueForKey("OK"), [this](engine::Ref* sender) { onSubmit(sender); }, 25,
            0)) {
        // Takes its y from the frame, so the frame must already be placed as a row when the button
        // is positioned.
        ok->setPosition(kOkX, frame->getPositionY());
        m_tabLayer->addChild(ok, kOkZ);
    }

    // The messages are read straight from m_tabDoc, since storeJoinUsers moves just the rank tab's
    // answers into the common document. An answer without the list leaves the entry form alone on
    // the tab.
    const rapidjson::Value& lines = jsonMember(m_tabDoc, "battle_msg_list");
    if (lines.IsArray()) {
        std::vector<engine::Node*> cards;
        cards.reserve(lines.Size());
        for (const auto& line : lines.GetArray()) cards.push_back(NewsBox::create(line));
        addChildRows(m_tabLayer, cards, kLineGap);
    }
    if (m_style.chatMargin) addChildRow(m_tabLayer, nullptr, kChatMarginHeight);
}

// Sends the trimmed line. The answer comes back to responseBattleTab, which redraws the tab with
// the messages it brought.
void EventViewLayer::onSubmit(engine::Ref*) {
    if (!m_chatEditBox) return;
    const std::string line = TypedText::trimmed(m_chatEditBox->getText());
    // The trimmed text is written back, so the field shows exactly what is sent; a line of blanks
    // ends up as an empty field and nothing goes out.
    m_chatEditBox->setText(line);
    if (line.empty()) return;
    const rapidjson::Value* record = EventRecords::ownRecord(getKind());
    // Checked before loadingStart, as in clickTab, because without a record no request follows
    // that could end the loading.
    if (!record) return;
    if (MainView* view = mainView()) view->loadingStart(true);
    sendChat(*record, line);
}

// --- The reward tab -----------------------------------------------------------------------------

void EventViewLayer::renderReward() {
    // The list holds one array of tiers for each section, in section order. It comes from the
    // common document, which is why this tab can be drawn without a request.
    const rapidjson::Value& sections =
        EventRecords::list(EventRecords::commonDocument(), getKind().rewardDataKey);
    // Sections count from 1 for the title and the comparison with the list's size, and from 0 as
    // an index. With five sections in the style and three in the list, sections 4 and 5 get a
    // header and no rows.
    for (int section = 1; section <= m_style.rewardSections; ++section) {
        engine::Sprite* header = spriteOrPlaceholder(kSectionPicture);
        header->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        addChildRow(m_tabLayer, header, kSectionGap);
        const std::string format = VtLangHandler::valueForKey(getKind().rewardTitleKey);
        const std::string title =
            m_style.rewardPlaceLabels
                ? TextFiller::fill(format, {placeLabel(static_cast<size_t>(section - 1))})
                : TextFiller::fill(format, {section});
        ScreenLabel::bold(ScreenLabel::text(
            title, m_style.rewardTitleSize, kLeftMiddle,
            engine::Vec2(kSectionTitleX, header->getContentSize().height / 2.0f), header));
        // A list shorter than the event's sections leaves the missing ones with their header.
        if (static_cast<rapidjson::SizeType>(section) > sections.Size()) continue;
        const rapidjson::Value& tiers = sections[static_cast<rapidjson::SizeType>(section - 1)];
        // A section that is not an array is treated like a missing one: its header stays and the
        // loop goes on.
        if (!tiers.IsArray()) continue;
        for (const auto& tier : tiers.GetArray()) {
            const int gems = EventRecords::number(tier, "gems");
            // The oil amount travels in the unitGrade parameter, and the unit count is 0 because
            // the oil branch of the row does not read it.
            if (m_style.rewardsOil) {
                renderWorldBossRewardRow(GameData::getString_json(tier, "index"), gems,
                                         EventRecords::number(tier, "oil"), 0);
            } else {
                renderWorldBossRewardRow(GameData::getString_json(tier, "index"), gems,
                                         EventRecords::number(tier, "unit_grade"),
                                         EventRecords::number(tier, "unit_count"));
            }
        }
    }
    addChildRow(m_tabLayer, nullptr, kTabEndGap);
}

// Lays out one reward line from left to right: the tier at x 40, the cash icon at x 380, the gems,
// then either the oil or the unit's grade and number. From the gems on, each x depends on the
// width of what stands before it, so the parts must be made in this order.
void EventViewLayer::renderWorldBossRewardRow(const std::string& tier, int gems, int unitGrade,
                                              int unitCount) {
    const bool outlined = m_style.rewardRowsOutlined;
    engine::Label* tierLabel =
        outlinedIf(ScreenLabel::label(tier, kNumberFont, kTierTextSize, kLeftMiddle, {}), outlined);
    // Half the tier label's height, shared by the whole line. Only that label is added as a row;
    // the icons and other texts are plain children of the tab layer at the same y, so the line
    // takes up one row.
    const float y = tierLabel->getContentSize().height / 2.0f;
    tierLabel->setPosition(kTierX, y);
    addChildRow(m_tabLayer, tierLabel, kTierGap);

    engine::Sprite* cash = spriteOrPlaceholder(kCashIcon);
    cash->setAnchorPoint(kLeftMiddle);
    cash->setPosition(kCashIconX, y);
    if (m_style.rewardsOil) cash->setScale(kArenaIconScale);
    m_tabLayer->addChild(cash);
    // unitGrade is the arena's oil: either way the row goes on only above 0.
    const bool more = unitGrade > 0;
    // The comma is written only when something follows: 5 gems with a unit read "5, " and 5 gems
    // alone read "5".
    const char* gemsFormat = more ? "%d, " : "%d";
    // With an icon 30 wide the gems would start at 380 + 5 + 30 = 415.
    const float gemsX = kCashIconX + kIconGap + cash->getContentSize().width;
    engine::Label* gemsLabel =
        m_style.rewardsOil
            ? ScreenLabel::text(TextFiller::fill(gemsFormat, {gems}), kTierTextSize, kLeftMiddle,
                                engine::Vec2(gemsX, y), m_tabLayer)
            : ScreenLabel::label(TextFiller::fill(gemsFormat, {gems}), kNumberFont, kTierTextSize,
                                 kLeftMiddle, engine::Vec2(gemsX, y), m_tabLayer);
    outlinedIf(gemsLabel, outlined);
    // A grade or oil amount of 0 or less ends the line after the gems.
    if (!more) return;
    if (m_style.rewardsOil) {
        engine::Sprite* oil = spriteOrPlaceholder(kOilIcon);
        oil->setAnchorPoint(kLeftMiddle);
        oil->setScale(kArenaIconScale);
        oil->setPosition(rightOf(gemsLabel) + kOilGap, y);
        m_tabLayer->addChild(oil);
        outlinedIf(
            ScreenLabel::text(
                TextFiller::fill("%d", {unitGrade}), kTierTextSize, kLeftMiddle,
                engine::Vec2(oil->getPositionX() + kIconGap + oil->getContentSize().width, y),
                m_tabLayer),
            outlined);
        return;
    }
    // Starts at the right edge of the gems text without an added gap, because the blank after the
    // comma already separates them. The unit count then follows the grade name in the same way.
    engine::Label* grade = outlinedIf(
        ScreenLabel::coloured(
            ScreenLabel::text(
                VtLangHandler::valueForKey(NamePattern::numbered(kGradeName, unitGrade).c_str()),
                kTierTextSize, kLeftMiddle, engine::Vec2(rightOf(gemsLabel), y), m_tabLayer),
            GameData::getGradeColor(unitGrade)),
        outlined);
    outlinedIf(ScreenLabel::label(TextFiller::fill("X%d", {unitCount}), kNumberFont, kTierTextSize,
                                  kLeftMiddle, engine::Vec2(rightOf(grade), y), m_tabLayer),
               outlined);
}

// --- The rank reward ----------------------------------------------------------------------------

void EventViewLayer::renderRewardUnit(engine::Node* box, int row, const rapidjson::Value& reward) {
    if (MainView* view = mainView()) view->refresh_pTopUserInfoLayer();
    const bool outlined = m_style.rewardUnitOutlined;
    // Shifts the whole reward by its row: row 2 has base 160, which puts the title at y 230, the
    // cash line at 205 and the portraits at 210.
    const float base = kRewardRowStep * static_cast<float>(row);
    const float lineY = base + kRewardLineY;
    outlinedIf(ScreenLabel::text(VtLangHandler::valueForKey("Reward"), kTierTextSize, kLeftMiddle,
                                 engine::Vec2(kRewardX, base + kRewardTitleY), box),
               outlined);
    engine::Sprite* cash = spriteOrPlaceholder(kCashIcon);
    cash->setAnchorPoint(kLeftMiddle);
    cash->setPosition(kRewardX, lineY);
    box->addChild(cash);
    // The blank at the end of the format keeps the grade name, which begins at this label's right
    // edge, off the number.
    engine::Label* amount = outlinedIf(
        ScreenLabel::label(TextFiller::fill("%d ", {EventRecords::number(reward, "cash")}),
                           kNumberFont, kTierTextSize, kLeftMiddle,
                           engine::Vec2(kRewardX + kIconGap + cash->getContentSize().width, lineY),
                           box),
        outlined);
    // An empty list of units is no units: there is no first unit to name the grade.
    const rapidjson::Value& units = jsonMember(reward, "unit");
    if (!units.IsArray() || units.Empty()) return;
    // The first unit names the grade for the whole text, and the number beside it is the length of
    // the list. The portraits below use each unit's own grade.
    const int grade = EventRecords::number(units[0], "grade");
    // These two labels are outlined whatever rewardUnitOutlined says; the flag governs just the
    // title and the cash amount.
    engine::Label* gradeLabel = ScreenLabel::bold(ScreenLabel::coloured(
        ScreenLabel::text(
            VtLangHandler::valueForKey(NamePattern::numbered(kGradeName, grade).c_str()),
            kTierTextSize, kLeftMiddle, engine::Vec2(rightOf(amount), lineY), box),
        GameData::getGradeColor(grade)));
    ScreenLabel::bold(ScreenLabel::label(TextFiller::fill("X%d", {static_cast<int>(units.Size())}),
                                         kNumberFont, kTierTextSize, kLeftMiddle,
                                         engine::Vec2(rightOf(gradeLabel), lineY), box));
    float x = kRewardPortraitX;
    for (const auto& unit : units.GetArray()) {
        ProfileThumb* portrait = ProfileThumb::create(
            EventRecords::number(unit, "unit_id"), EventRecords::number(unit, "unit_type"),
            EventRecords::number(unit, "grade"), EventRecords::number(unit, "plus"), false);
        if (portrait) {
            portrait->setPosition(x, base + kRewardPortraitY);
            portrait->setScale(kRewardPortraitScale);
            box->addChild(portrait);
        }
        // Advances even when no portrait was made, so a failed one leaves its place empty and the
        // next keeps its own: 480, 560, 640.
        x += kRewardPortraitStep;
    }
}
