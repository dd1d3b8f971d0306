// The clan hall (pages 30, 31 and 53): the clan's summary with the Edit and Donation buttons,
// the message, the sub-tab bar and the content of the sub-tab; on page 30 the member list with
// Leave and, for the leader, Disband.

#include <array>
#include <string>
#include <vector>

#include "clan/ClanBoxes.h"
#include "clan/ClanDocuments.h"
#include "clan/ClanIcons.h"
#include "clan/ClanLabels.h"
#include "clan/ClanSymbol.h"
#include "clan/GuildLayer.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace {

constexpr float kFontSize = 18.0f;
constexpr float kCaptionX = 150.0f;
constexpr float kValueGap = 10.0f;
constexpr engine::Vec2 kSymbolPosition{80.0f, -70.0f};
constexpr engine::Vec2 kEditPosition{560.0f, 5.0f};
constexpr int kButtonFontSize = 25;
constexpr float kMessageX = 160.0f;
constexpr float kMessageWidth = 450.0f;
constexpr float kIconGap = 20.0f;
constexpr float kTrophyIconScale = 0.6f;
constexpr const char* kLeaveImageBase = "image/common/btn_03";
constexpr float kLeaveX = 425.0f;
constexpr float kDisbandX = 215.0f;
constexpr const char* kLineImage = "image/common/back_bg_line1.png";

// The hall's sub-tabs: the label key and the page each opens.
constexpr std::array<CommonTab2::Tab, 3> kSubTabs = {{
    {"guild_member", kPageIndexGuildMain},
    {"guild_chat", kPageIndexGuildChat},
    {"Wonder", kPageIndexGuildWonder},
}};

}  // namespace

// Builds the page from top to bottom in the order of the calls: summary, message, sub-tabs, then
// the content chosen by m_pageIndex. The three hall pages differ only in that last part.
void GuildLayer::renderMain() {
    const rapidjson::Value& info = ClanDocuments::clanUserInfo();
    // A player without a clan has no info object, and the no-clan page then replaces everything
    // below.
    if (!info.IsObject()) {
        renderNoGuildJoin();
        return;
    }
    addSectionBar("Guild Info");
    engine::Sprite* symbol = ClanSymbol::sprite(ClanDocuments::integer(info, "clan_logo"));
    symbol->setPosition(kSymbolPosition);
    addChild(symbol);
    addSummary(info);
    addClanMessage(info);
    addSubTabBar();

    engine::Sprite* line = spriteOrPlaceholder(kLineImage);
    line->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    line->setPosition(0.0f, 0.0f);
    addChildRow(this, line, 0.0f);

    // The member list is the fallback, so a page index other than wonder or chat shows it as well.
    if (m_pageIndex == kPageIndexGuildWonder) {
        renderWonder();
    } else if (m_pageIndex == kPageIndexGuildChat) {
        renderChat();
    } else {
        addMemberPage(info);
    }
    // No node is passed here, only the gap of 20 that closes the page below its last row.
    addChildRow(this, nullptr, 20.0f);
}

void GuildLayer::addSectionBar(const std::string& titleKey) {
    addChildRow(this, ClanBoxes::sectionBar(VtLangHandler::valueForKey(titleKey)), 0.0f);
}

// Gives back the caption so that the caller can hang a value on it; the heading over the clan
// message uses it without one.
engine::Label* GuildLayer::addCaptionLine(const std::string& caption, float gap) {
    engine::Label* label = ClanLabels::textLabel(caption, kFontSize);
    label->setPosition(kCaptionX, label->getContentSize().height / 2.0f);
    addChildRow(this, label, gap);
    return label;
}

// The value is a child of its caption, so the pair is a single row and moves together. A caption
// 90 wide puts the value's left edge at 90 + 10 = 100, measured from the caption's own left edge.
engine::Label* GuildLayer::addSummaryLine(const std::string& caption, const std::string& value,
                                          const std::string& valueFont, engine::Color3B colour,
                                          float gap) {
    engine::Label* captionLabel = addCaptionLine(caption, gap);
    engine::Label* valueLabel = engine::Label::create(value, valueFont, kFontSize);
    valueLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    valueLabel->setColor(colour);
    valueLabel->setPosition(captionLabel->getContentSize().width + kValueGap,
                            captionLabel->getContentSize().height / 2.0f);
    captionLabel->addChild(valueLabel);
    return valueLabel;
}

// The order of the calls is the order of the lines on screen. The Edit and Donation buttons are
// added between the leader and member count lines at fixed positions, as plain children and not as
// rows.
void GuildLayer::addSummary(const rapidjson::Value& info) {
    const std::string text = textFont();
    addSummaryLine(ClanLabels::caption("Guild"), ClanDocuments::text(info, "clan_name"), text,
                   ColorRole::kWin, 20.0f);
    addSummaryLine(ClanLabels::caption("Guild Leader"),
                   ClanDocuments::text(info, "master_user_name"), text, ColorRole::kWin, 10.0f);
    addEditButton();
    addDonationBlock(info);
    addSummaryLine(ClanLabels::caption("guild_member_count"),
                   std::to_string(ClanDocuments::integer(info, "member_count")) + " / " +
                       std::to_string(ClanDocuments::integer(info, "max_member_count")),
                   kNumberFont, ColorRole::kWin, 10.0f);
    engine::Label* trophy = addSummaryLine(
        ClanLabels::caption("Trophy"), std::to_string(ClanDocuments::integer(info, "clan_trophy")),
        kNumberFont, ColorRole::kWin, 10.0f);
    ClanLabels::addIconAfter(trophy, ClanIcons::kTrophy, kIconGap, kTrophyIconScale);
    // This value label is kept in a member, unlike the others, so that the cash figure can be
    // reached after the page is drawn.
    m_clanCashLabel = addSummaryLine(ClanLabels::caption("Cash"),
                                     std::to_string(ClanDocuments::integer(info, "clan_cash")),
                                     kNumberFont, ColorRole::kCaption, 10.0f);
    ClanLabels::addIconAfter(m_clanCashLabel, ClanIcons::kCash, kIconGap, 1.0f);
    const auto& effects = jsonMember(info, "wonder_effect");
    addSummaryLine(ClanLabels::caption("Battleworthy Units"),
                   std::to_string(ClanDocuments::integer(effects, "UNIT_BATTLE")), kNumberFont,
                   ColorRole::kWin, 10.0f);
    // Only the heading; the message itself is a separate row from addClanMessage because it can
    // wrap over several lines.
    addCaptionLine(ClanLabels::caption("guild_msg"), 10.0f);
}

void GuildLayer::addEditButton() {
    CommonButton* edit =
        CommonButton::create(VtLangHandler::valueForKey("Edit"), CommonButton::kDefaultImageBase,
                             this, &GuildLayer::createGuildMsg, kButtonFontSize, 0);
    if (!edit) return;
    edit->setPosition(kEditPosition);
    // Presentation only: the server decides who may change the message.
    const auto& clan = jsonMember(GameData::getInstance()->m_userDoc, "g_clan_info");
    // The grade comes from the user document, not from the clan document the rest of the summary
    // uses. Grade 10 hides the button, while 1 and 2 leave it visible, and so does a missing
    // g_clan_info.
    if (!clan.IsNull() && ClanDocuments::integer(clan, "grade") == kGuildGradeMember) {
        edit->setVisible(false);
    }
    addChild(edit);
}

void GuildLayer::addClanMessage(const rapidjson::Value& info) {
    engine::Label* message = ClanLabels::textLabel(ClanDocuments::text(info, "msg"), kFontSize);
    // A height of 0 lets the label grow with its wrapped lines. The width has to be set before the
    // content size is read below, or the position would be worked out from the height of the
    // unwrapped text.
    message->setDimensions(kMessageWidth, 0.0f);
    message->setColor(ColorRole::kHighlight);
    message->setPosition(kMessageX, message->getContentSize().height / 2.0f);
    addChildRow(this, message, 10.0f);
}

// A tap does not swap the content in place: it asks the main scene for the chosen page, and
// renderMain then draws the whole hall for it. m_pageIndex tells the bar which tab is the current
// one.
void GuildLayer::addSubTabBar() {
    CommonTab2* tabs =
        CommonTab2::create(kSubTabs,
                           bindAlive(this,
                                     [](int page) {
                                         GameData::playEffect(CommonButton::kClickSound);
                                         if (MainView* view = MainView::runningMainView()) {
                                             view->movePage(page, false, -1, -1);
                                         }
                                     }),
                           m_pageIndex);
    tabs->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    tabs->setPosition(0.0f, 0.0f);
    addChildRow(this, tabs, 20.0f);
}

void GuildLayer::addMemberPage(const rapidjson::Value& info) {
    const int myUserId = ClanDocuments::userInt("user_id");
    const int masterId = ClanDocuments::integer(info, "master_user_id");
    // Has to be settled before addLeaveButtons runs, which decides by it whether Disband appears.
    m_isMaster = masterId == myUserId;
    engine::Log::print("master id : %d, nMyUserID : %d", masterId, myUserId);
    const auto& users = jsonMember(info, "clan_users");
    std::vector<engine::Node*> rows;
    // IsArray is tested before Size on every pass because Size may only be called on an array;
    // with no list the loop does not run and only the buttons follow. The index is passed on, not
    // the record, as renderGuildMember looks the member up in clan_users itself.
    for (unsigned int i = 0; users.IsArray() && i < users.Size(); ++i) {
        rows.push_back(renderGuildMember(i, myUserId));
    }
    // The rows are collected first and added in one call, with the same gap of 10 for the whole
    // list.
    addChildRows(this, rows, 10.0f);
    addLeaveButtons();
}

// Both buttons only open a confirmation popup; neither sends a request from here.
void GuildLayer::addLeaveButtons() {
    CommonButton* leave = CommonButton::create(
        VtLangHandler::valueForKey("Secession"), kLeaveImageBase,
        [this](engine::Ref*) { showSecessionPopup(); }, kButtonFontSize, 0);
    if (!leave) return;
    // Half the button's height, used for both buttons so that they stand on one line.
    const float middle = leave->getContentSize().height / 2.0f;
    leave->setPosition(kLeaveX, middle);
    addChildRow(this, leave, 20.0f);
    // Other members get the Leave button alone.
    if (!m_isMaster) return;
    CommonButton* disband = CommonButton::create(
        VtLangHandler::valueForKey("Disband"), kLeaveImageBase,
        [this](engine::Ref*) { createDisbandPopup(); }, kButtonFontSize, 0);
    if (!disband) return;
    // Disband shares the row made for Leave: it is a plain child at the same height, 425 - 215 =
    // 210 units to the left, and adds no height to the page. It must therefore come after Leave
    // has been added.
    disband->setPosition(kDisbandX, middle);
    addChild(disband);
}
