// The leader's management page (page 33): the clan message with its change button, and the
// pending applications with Approve and Decline, answered in place.

#include <vector>

#include "clan/ClanAnswers.h"
#include "clan/ClanBoxes.h"
#include "clan/ClanDocuments.h"
#include "clan/ClanIcons.h"
#include "clan/ClanLabels.h"
#include "clan/GuildLayer.h"
#include "clan/MemberPortrait.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {

constexpr float kFontSize = 18.0f;
constexpr float kCaptionX = 30.0f;
constexpr float kMessageX = 40.0f;
constexpr int kWrapWidth = 580;
constexpr const char* kChangeImageBase = "image/common/btn_03";
constexpr float kChangeX = 320.0f;
constexpr int kButtonFontSize = 25;
constexpr float kRowHeight = 180.0f;
constexpr float kRowGap = 10.0f;
constexpr float kTextX = 140.0f;
constexpr int kLabelZOrder = 2;
constexpr float kTrophyIconScale = 0.6f;
constexpr float kTrophyIconGap = 20.0f;
constexpr const char* kDeclineImageBase = "image/common/btn_04";
// These two values travel to the server as the answer's type, and responseJoinApprove compares the
// type that comes back with kApprove.
constexpr int kApprove = 1;
constexpr int kDecline = -1;

// Places the label at half its own height before adding it as a row: a label 40 high gets y 20.
// Text and wrap width must therefore be final before the call, since a later change would alter
// the height but not the position.
engine::Label* addAtHalfHeight(engine::Node* screen, engine::Label* label, float x, float gap) {
    label->setPosition(x, label->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(screen, label, gap);
    return label;
}

// Changes nothing in the list itself. The row stays in place until responseJoinApprove has a good
// answer, so a refused or failed request leaves the application there to be answered again.
void sendAnswer(GuildLayer* screen, int userId, int type) {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->requestJoinApprove(bindAlive(screen, &GuildLayer::responseJoinApprove),
                                                userId, type);
}

}  // namespace

// Adds the rows from top to bottom: the clan message and its button, then the title bar of the
// applications, then one row for each application in the clan document.
void GuildLayer::renderManage() {
    addChildRow(this, ClanBoxes::sectionBar(VtLangHandler::valueForKey("Guild Info")), 10.0f);
    addAtHalfHeight(this, ClanLabels::textLabel(ClanLabels::caption("guild_msg"), kFontSize),
                    kCaptionX, 5.0f);
    engine::Label* message =
        ClanLabels::textLabel(ClanDocuments::text(ClanDocuments::clanUserInfo(), "msg"), kFontSize);
    // The wrapping comes before addAtHalfHeight, which measures the label; a message that wraps to
    // several lines would otherwise be placed by the height of one.
    CommonLayer::setDimensions(message, kWrapWidth);
    message->setColor(ColorRole::kHighlight);
    addAtHalfHeight(this, message, kMessageX, 5.0f);
    if (CommonButton* change =
            CommonButton::create(VtLangHandler::valueForKey("guild_msg_change"), kChangeImageBase,
                                 this, &GuildLayer::createGuildMsg, kButtonFontSize, 0)) {
        change->setPosition(kChangeX, change->getContentSize().height / 2.0f);
        addChildRow(this, change, 5.0f);
    }

    // The bar is made with an empty title, and the label inside it is kept so that showApplyTitle
    // can write the count there now and after each answer.
    engine::Sprite* bar = ClanBoxes::sectionBar("");
    m_applyTitleLabel = ClanBoxes::childOfType<engine::Label>(bar);
    // The title is first written with zero, so a document without an application list still leaves
    // a complete heading behind the early return below.
    m_applyCount = 0;
    showApplyTitle();
    addChildRow(this, bar, 10.0f);

    const auto& applications = jsonMember(GameData::getInstance()->m_clanDoc, "array_apply_list");
    if (!applications.IsArray()) return;
    m_applyCount = static_cast<int>(applications.Size());
    showApplyTitle();
    for (const rapidjson::Value& application : applications.GetArray()) {
        addApplicationRow(application);
    }
}

// Fills the current m_applyCount into the translated title. It has to be called after each change
// of the count, as nothing else refreshes the label.
void GuildLayer::showApplyTitle() {
    if (!m_applyTitleLabel) return;
    m_applyTitleLabel->setString(
        TextFiller::fill(VtLangHandler::valueForKey("join_approved_title"), {m_applyCount}));
}

// Builds one row from a record of the clan document. The user id is copied into the row's tag and
// into both button actions, so a later press does not depend on the record still being there.
void GuildLayer::addApplicationRow(const rapidjson::Value& application) {
    const int userId = ClanDocuments::integer(application, "user_id");
    const int nationId = ClanDocuments::integer(application, "nation_id");
    engine::Scale9Sprite* row = ClanBoxes::rowBox(kRowHeight);
    // This level and the tag together identify the row: responseJoinApprove looks for both.
    // Changing either here alone would leave the answered application on the page.
    row->setLocalZOrder(kSubjectRowZOrder);
    row->setTag(userId);
    MemberPortrait::add(row, nationId, userId, 75.0f, 115.0f);

    engine::Label* name =
        ClanLabels::textLabel(ClanDocuments::text(application, "user_name"), kFontSize);
    name->setColor(ColorRole::kName);
    name->setPosition(kTextX, 145.0f);
    row->addChild(name, kLabelZOrder);
    engine::Label* trophy =
        ClanLabels::numberLabel(ClanDocuments::text(application, "trophy"), kFontSize);
    trophy->setColor(ColorRole::kName);
    trophy->setPosition(170.0f, 120.0f);
    row->addChild(trophy, kLabelZOrder);
    // The icon stands just left of the figure.
    engine::Sprite* icon = spriteOrPlaceholder(ClanIcons::kTrophy);
    icon->setScale(kTrophyIconScale);
    // The icon is a child of the figure, so its position is relative to the label: a negative x
    // puts it to the left, and half the label's height centres it on the text.
    icon->setPosition(-kTrophyIconGap, trophy->getContentSize().height / 2.0f);
    trophy->addChild(icon);
    engine::Label* level =
        ClanLabels::textLabel(VtLangHandler::valueForKey("Lv.") + " " +
                                  std::to_string(ClanDocuments::integer(application, "level")) +
                                  " " + GameData::getNationName(nationId),
                              kFontSize);
    level->setPosition(kTextX, 95.0f);
    CommonLayer::bold(level, 0.5f);
    row->addChild(level);
    engine::Label* greeting =
        ClanLabels::textLabel(ClanDocuments::text(application, "msg"), kFontSize);
    greeting->setDimensions(static_cast<float>(kWrapWidth), 0.0f);
    greeting->setColor(ColorRole::kHighlight);
    greeting->setPosition(30.0f, 30.0f);
    row->addChild(greeting);

    if (CommonButton* approve = CommonButton::create(
            VtLangHandler::valueForKey("Approve"),
            [this, userId](engine::Ref*) { sendAnswer(this, userId, kApprove); }, kButtonFontSize,
            0)) {
        approve->setPosition(440.0f, 105.0f);
        row->addChild(approve);
    }
    if (CommonButton* decline = CommonButton::create(
            VtLangHandler::valueForKey("Decline"), kDeclineImageBase,
            [this, userId](engine::Ref*) { sendAnswer(this, userId, kDecline); }, kButtonFontSize,
            0)) {
        decline->setPosition(560.0f, 105.0f);
        row->addChild(decline);
    }
    addChildRow(this, row, kRowGap);
}

// Removes the answered application without redrawing the page. Who was answered and how both come
// from the server's reply in m_commonDoc, so the handler needs no memory of which button was
// pressed.
void GuildLayer::responseJoinApprove(bool ok) {
    MainView* view = ClanAnswers::endRequest();
    GameData* store = GameData::getInstance();
    if (!ok || !view || ClanAnswers::refusalShown(store->m_commonDoc)) return;
    const int applicant =
        ClanDocuments::integer(jsonMember(store->m_commonDoc, "clan_user"), "user_id");
    // A type of 1 gives the approval message. Lower values, such as the -1 sent by Decline, give
    // the declining one.
    const int type = ClanDocuments::integer(store->m_commonDoc, "type");
    // Read before a row goes, because the removal shortens the page; the value is handed to
    // resizeScrollView afterwards.
    const float offset = view->getScrollViewPositionTop();
    // Matching rows are collected first and removed in a second loop, as removing a child while
    // walking getChildren() would upset the iteration. The counted references keep the nodes valid
    // during their removal.
    std::vector<engine::RefPtr<engine::Node>> answered;
    for (const auto& child : getChildren()) {
        if (child->getTag() == applicant && child->getLocalZOrder() == kSubjectRowZOrder) {
            answered.emplace_back(child.get());
        }
    }
    for (const auto& row : answered) {
        // The gap has to be the one addApplicationRow passed to addChildRow, so that the space
        // given back equals the space taken.
        removeChildRow(this, row.get(), kRowGap);
        view->resizeScrollView(false, offset);
    }
    // The alert follows what the server did, not the button pressed.
    view->alertMessage(VtLangHandler::valueForKey("alert_title_info"),
                       VtLangHandler::valueForKey(type >= kApprove ? "Approve_OK" : "Decline_OK"),
                       {}, VtLangHandler::valueForKey("Yes"));
    // The title still shows the old count, so it is written again: with 3 applications pending,
    // one answer makes it 2.
    --m_applyCount;
    showApplyTitle();
}
