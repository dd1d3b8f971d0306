/*
 * Builds the invite panel as a column of rows: a header, the player's own code with a copy button,
 * a box for entering another player's code, and the list of received requests. Clicks either open
 * a pop-up for one or all requests, copy the code, or send the typed code to the server, whose
 * answer comes back to doResponseInvite. The list is a layer of its own, so that renderAfterAction
 * can rebuild it alone and then correct the heights of the panel and its parent. Codes, counts and
 * messages are read from the documents held by GameData.
 */
#include "social/AllianceInvite.h"

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "core/VtLibHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr float kRowGap = 10.0f;
constexpr float kBarX = 10.0f;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr int kButtonFontSize = 25;

constexpr const char* kCodeBarImage = "image/alliance/union_bar01.png";
constexpr engine::Vec2 kCodeCaptionPosition{240.0f, 90.0f};
constexpr float kCodeCaptionFontSize = 20.0f;
constexpr engine::Vec2 kCodePosition{240.0f, 45.0f};
constexpr float kCodeFontSize = 25.0f;
constexpr float kCopyX = 550.0f;

constexpr const char* kInviteBarImage = "image/alliance/union_bar02.png";
constexpr engine::Vec2 kInviteTitlePosition{320.0f, 195.0f};
constexpr engine::Vec2 kInviteCommentPosition{30.0f, 130.0f};
constexpr float kInviteCommentFontSize = 20.0f;
constexpr engine::Size kCodeBoxSize{320.0f, 50.0f};
constexpr engine::Vec2 kCodeBoxPosition{40.0f, 55.0f};
constexpr float kCodeBoxFontSize = 30.0f;
constexpr const char* kInviteButtonImage = "image/common/btn_02";
constexpr engine::Vec2 kInviteButtonPosition{545.0f, 60.0f};

constexpr float kAcceptX = 440.0f;
constexpr float kDeclineX = 555.0f;
constexpr const char* kAllAcceptImage = "image/common/btn_03";

// The clipboard entry's label.
constexpr const char* kClipLabel = "AllianceCode";

engine::Sprite* barAtLeft(const char* image) {
    engine::Sprite* bar = spriteOrPlaceholder(image);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    bar->setPosition(kBarX, 0.0f);
    return bar;
}

std::string userCode() {
    return GameData::getString_json(jsonMember(GameData::getInstance()->m_userDoc, "g_user_info"),
                                    "user_code");
}

// The player's friend_count, where the record has one, becomes the answer's.
void takeFriendCount(const rapidjson::Value& mainData) {
    rapidjson::Document& user = GameData::getInstance()->m_userDoc;
    if (!user.IsObject()) return;
    auto info = user.FindMember("g_user_info");
    if (info == user.MemberEnd() || !info->value.IsObject()) return;
    auto count = info->value.FindMember("friend_count");
    if (count == info->value.MemberEnd()) return;
    count->value.SetInt(getInt(jsonMember(jsonMember(mainData, "g_user_info"), "friend_count")));
}

}  // namespace

AllianceInvite* AllianceInvite::create() {
    auto* panel = new AllianceInvite;
    return engine::autoreleaseIfInitialized(panel, panel->initPanel());
}

bool AllianceInvite::initPanel() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    m_requestList = CommonLayer::create(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f);
    if (!m_requestList) return false;
    addSectionHeader();
    addCodeBar();
    addInviteBar();
    // The list is filled before it becomes a row, so it is added at its full height. It has to
    // stay the panel's last row, because renderAfterAction resizes the last one.
    renderRequestList();
    CommonLayer::addChildRow(this, m_requestList, kRowGap);
    return true;
}

const char* AllianceInvite::answerLogText() const {
    return "AllianceInvite::doResponseAllianceData";
}

// Splits a code for reading: 1234567890 becomes 123 456 7890. A code shorter than kCodeLength is
// returned as it is, and characters after the tenth are dropped. The result is for display;
// copyCode takes the ungrouped code.
std::string AllianceInvite::groupedCode(const std::string& code) {
    if (code.size() < static_cast<size_t>(kCodeLength)) return code;
    return code.substr(0, 3) + " " + code.substr(3, 3) + " " + code.substr(6, 4);
}

void AllianceInvite::addSectionHeader() {
    CommonLayer::addChildRow(
        this,
        ScreenBoxes::sectionBar(VtLangHandler::valueForKey("Invite"), kTitleFontSize, kTitleX),
        kRowGap);
}

void AllianceInvite::addCodeBar() {
    engine::Sprite* bar = barAtLeft(kCodeBarImage);
    ScreenLabel::text(VtLangHandler::valueForKey("My Alliance Code"), kCodeCaptionFontSize,
                      engine::Vec2(0.5f, 0.5f), kCodeCaptionPosition, bar);
    ScreenLabel::bold(ScreenLabel::coloured(
        ScreenLabel::label(groupedCode(userCode()), kNumberFont, kCodeFontSize,
                           engine::Vec2(0.5f, 0.5f), kCodePosition, bar),
        ColorRole::kName));
    if (CommonButton* copy = CommonButton::create(
            VtLangHandler::valueForKey("Copy"),
            bindAlive(this, [this](engine::Ref*) { copyCode(); }), kButtonFontSize, 0)) {
        copy->setPosition(kCopyX, Common::getCP(bar).y);
        bar->addChild(copy);
    }
    CommonLayer::addChildRow(this, bar, kRowGap);
}

void AllianceInvite::addInviteBar() {
    engine::Sprite* bar = barAtLeft(kInviteBarImage);
    ScreenLabel::text(VtLangHandler::valueForKey("Invite"), kTitleFontSize,
                      engine::Vec2(0.5f, 0.5f), kInviteTitlePosition, bar);
    ScreenLabel::text(VtLangHandler::valueForKey("InviteComment"), kInviteCommentFontSize,
                      engine::Vec2(0.0f, 0.5f), kInviteCommentPosition, bar);
    // Kept as a member because clickInvite reads and rewrites its text and doResponseInvite
    // empties it.
    m_codeBox = engine::EditBox::create(kCodeBoxSize);
    m_codeBox->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    m_codeBox->setPosition(kCodeBoxPosition);
    m_codeBox->setInputMode(engine::EditBox::InputMode::Numeric);
    m_codeBox->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    m_codeBox->setFontColor(engine::Color3B::BLACK);
    m_codeBox->setFontSize(kCodeBoxFontSize);
    m_codeBox->setMaxLength(kCodeLength);
    bar->addChild(m_codeBox);
    if (CommonButton* invite =
            CommonButton::create(VtLangHandler::valueForKey("Invite"), kInviteButtonImage, this,
                                 &AllianceInvite::clickInvite, kButtonFontSize, 0)) {
        invite->setPosition(kInviteButtonPosition);
        bar->addChild(invite);
    }
    CommonLayer::addChildRow(this, bar, kRowGap);
}

// Rebuilds the list from the current main data, both for the first display and after an action.
// The header row is added even when there are no requests.
void AllianceInvite::renderRequestList() {
    m_requestList->removeAllChildrenWithCleanup(true);
    // The height starts from zero again, so the old rows' height is not counted under the new
    // ones.
    m_requestList->setContentSize(engine::Size(kWidth, 0.0f));
    // The number in the header is the server's own count, while the rows below follow
    // receivedCount(), so the two come from different sources.
    const int32_t waiting = getInt(jsonMember(mainData(), "accept_waiting_count"));
    CommonLayer::addChildRow(m_requestList,
                             ScreenBoxes::sectionBar(VtLangHandler::valueForKey("Accept") + ":(" +
                                                         std::to_string(waiting) + ")",
                                                     kTitleFontSize, kTitleX),
                             kRowGap);
    const int rows = receivedCount();
    // Without rows there is nothing to accept, so the button for all is left out, and friendList()
    // is not dereferenced.
    if (rows < 1) return;
    const rapidjson::Value& list = *friendList();
    for (int i = 0; i < rows; ++i) addRequestRow(list[static_cast<rapidjson::SizeType>(i)]);
    addAllAcceptButton();
}

void AllianceInvite::addRequestRow(const rapidjson::Value& entry) {
    engine::Node* row = friendRow(entry);
    const float middle = Common::getCP(row).y;
    // Name and id are copied into strings here and then into each button's callback, so a later
    // click does not depend on `entry`, which belongs to a document that may have been replaced by
    // then.
    const std::string name = GameData::getString_json(entry, "friend_name");
    const std::string id = GameData::getString_json(entry, "friend_id");
    struct Choice {
        const char* key;
        AlliancePopUpType type;
        float x;
    };
    // The two buttons differ only in caption, pop-up type and horizontal position, so one loop
    // makes both.
    for (const Choice& choice : {Choice{"Accept", kAlliancePopUpTypeAccept, kAcceptX},
                                 Choice{"Decline", kAlliancePopUpTypeCancel, kDeclineX}}) {
        CommonButton* button = CommonButton::create(
            VtLangHandler::valueForKey(choice.key),
            bindAlive(this, [this, type = choice.type, name,
                             id](engine::Ref*) { clickAlliancePopUpButton(type, name, id); }),
            kButtonFontSize, 0);
        // A button that could not be made is skipped; the row still appears with the other one.
        if (!button) continue;
        button->setPosition(choice.x, middle);
        row->addChild(button);
    }
    CommonLayer::addChildRow(m_requestList, row, kRowGap);
}

void AllianceInvite::addAllAcceptButton() {
    CommonButton* button = CommonButton::create(
        VtLangHandler::valueForKey("All Accept"), kAllAcceptImage,
        bindAlive(this,
                  [this](engine::Ref*) {
                      // Accepting all concerns no single player, so the name and id stay empty.
                      clickAlliancePopUpButton(kAlliancePopUpTypeAllAccept, "", "");
                  }),
        kButtonFontSize, 0);
    if (!button) return;
    button->setPosition(kWidth / 2.0f, button->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(m_requestList, button, kRowGap);
}

// The panel is the screen's last row and the list the panel's: both change height by the list's
// change, and every row above moves with it.
void AllianceInvite::renderAfterAction() {
    // The old height must be read before renderRequestList resets it. If the list goes from 300 to
    // 180, the panel and its parent first lose 300 and then gain 180, a net change of -120.
    const float before = m_requestList->getContentSize().height;
    CommonLayer::resizeLastChildRow(this, -before);
    CommonLayer::resizeLastChildRow(getParent(), -before);
    renderRequestList();
    const float after = m_requestList->getContentSize().height;
    CommonLayer::resizeLastChildRow(this, after);
    CommonLayer::resizeLastChildRow(getParent(), after);
    // Comes last, once the list, the panel and the parent have their new heights.
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

// Copies the code without the spaces shown on the bar, so that it can be entered as it is. The
// code is read at the click, not when the panel was built. Only the notice needs a running main
// view; the copy is made without one too.
void AllianceInvite::copyCode() {
    VtLibHandler::getInstance();
    VtLibHandler::copyToClipboard(kClipLabel, userCode());
    if (MainView* view = MainView::runningMainView()) {
        view->renderCommonResult(0, VtLangHandler::valueForKey("copied"));
    }
}

void AllianceInvite::clickInvite(engine::Ref* /*sender*/) {
    GameData::playEffect(CommonButton::kClickSound);
    const std::string code = TypedText::trimmed(m_codeBox->getText());
    // The trimmed text goes back into the box, so the player sees exactly what is sent.
    m_codeBox->setText(code);
    // Blank input ends here, before the loading display starts and before a request is made.
    if (code.empty()) return;
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getAllianceInvite(bindAlive(this, &AllianceInvite::doResponseInvite),
                                               code);
}

// An unreadable answer leaves the typed code in the box for another try. An accepted one is
// stored, updates the friend count and shows the server's message. After any readable answer,
// accepted or not, the box is emptied.
void AllianceInvite::doResponseInvite(const std::string& answer) {
    const Outcome outcome = readActionAnswer(answer);
    if (outcome == Outcome::kUnreadable) return;
    if (outcome == Outcome::kAccepted) {
        GameData* store = GameData::getInstance();
        // Stored first, because the message shown below is read from this document.
        GameData::setMemberDocument(store->m_allianceDoc, answer);
        takeFriendCount(mainData());
        if (MainView* view = MainView::runningMainView()) {
            view->alertMessage(VtLangHandler::valueForKey("Invite"),
                               GameData::getString_json(store->m_allianceDoc, "result_msg"));
        }
    }
    m_codeBox->setText("");
}
