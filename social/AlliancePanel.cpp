/*
 * Carries an action on an alliance row from the tap to the redraw. The tap stores the friend id
 * and opens the dialog, Yes finds the type's request in kDialogKinds and sends it, and the answer
 * comes to doResponseAllianceData, which replaces the stored document before the tab's
 * renderAfterAction draws from it. The static readers near the end look into that document afresh
 * on each call, so they follow the replacement.
 */
#include "social/AlliancePanel.h"

#include <algorithm>
#include <array>

#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr const char* kRowImage = "image/alliance/union_bar01.png";
constexpr const char* kPortraitPattern = "image/leader/thum_%02d.png";
// Names are drawn in this font on every device, the Korean one included.
constexpr const char* kNameFont = "fonts/OrbitronNanum-Black.ttf";
constexpr float kRowX = 10.0f;
// This and the three positions below are measured inside the bar; kRowX places the bar itself.
constexpr float kPortraitX = 75.0f;
constexpr float kTextX = 140.0f;
constexpr float kNameY = 85.0f;
constexpr float kLevelY = 55.0f;
constexpr float kRowFontSize = 20.0f;

// The confirm dialog's message key of each type; every type but All Accept takes the name.
struct DialogKind {
    AlliancePopUpType type;
    const char* messageKey;
    // The table stands outside the class, so the requests it points to have to stay public.
    void (AlliancePanel::*request)();
};
constexpr std::array<DialogKind, 4> kDialogKinds = {{
    {kAlliancePopUpTypeAccept, "AlliancePopUpAccept", &AlliancePanel::doRequestAccept},
    {kAlliancePopUpTypeAllAccept, "AlliancePopUpAllAccept", &AlliancePanel::doRequestAllAccept},
    {kAlliancePopUpTypeDelete, "AlliancePopUpDelete", &AlliancePanel::doRequestDelete},
    {kAlliancePopUpTypeCancel, "AlliancePopUpcancel", &AlliancePanel::doRequestcancel},
}};

// Null for a type without an entry, which both callers test. Otherwise the result points into the
// constant table and stays valid.
const DialogKind* dialogKindOf(int type) {
    const auto found = std::find_if(kDialogKinds.begin(), kDialogKinds.end(),
                                    [type](const DialogKind& kind) { return kind.type == type; });
    return found == kDialogKinds.end() ? nullptr : &*found;
}

void startLoading() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
}

}  // namespace

void AlliancePanel::clickAlliancePopUpButton(int type, const std::string& name,
                                             const std::string& id) {
    GameData::playEffect(CommonButton::kClickSound);
    // Kept in a member because the dialog's handler captures only the type: the request reads the
    // id when Yes is tapped. Each new tap overwrites it.
    m_chosenFriendId = id;
    const DialogKind* kind = dialogKindOf(type);
    MainView* view = MainView::runningMainView();
    if (!kind || !view) return;
    view->alertConfirm(VtLangHandler::valueForKey("Alliance"),
                       TextFiller::fill(VtLangHandler::valueForKey(kind->messageKey), {name}),
                       bindAlive(this,
                                 [this, type](bool yes) {
                                     if (yes) sendRequestOf(type);
                                 }),
                       VtLangHandler::valueForKey("Yes"), VtLangHandler::valueForKey("No"));
}

void AlliancePanel::sendRequestOf(int type) {
    if (const DialogKind* kind = dialogKindOf(type)) (this->*kind->request)();
}

// The overlay started here is ended by readActionAnswer, whatever the answer holds.
void AlliancePanel::doRequestAccept() {
    startLoading();
    GameData::getInstance()->getAllianceAcceptInfo(
        bindAlive(this, &AlliancePanel::doResponseAllianceData), m_chosenFriendId);
}

// Sends no id, so m_chosenFriendId plays no part here.
void AlliancePanel::doRequestAllAccept() {
    startLoading();
    GameData::getInstance()->getAllianceAllAcceptInfo(
        bindAlive(this, &AlliancePanel::doResponseAllianceData));
}

void AlliancePanel::doRequestDelete() {
    startLoading();
    GameData::getInstance()->getAllianceRemoveInfo(
        bindAlive(this, &AlliancePanel::doResponseAllianceData), m_chosenFriendId);
}

// Withdrawing or declining an invitation ends the link as a deletion does.
void AlliancePanel::doRequestcancel() {
    doRequestDelete();
}

AlliancePanel::Outcome AlliancePanel::readActionAnswer(const std::string& answer) {
    MainView* view = MainView::runningMainView();
    // Ended before the answer is read, so that none of the three outcomes leaves the overlay
    // standing.
    if (view) view->loadingEnd(nullptr);
    rapidjson::Document parsed;
    // Text that parses but is not an object, such as [1], also counts as unreadable.
    if (!AnswerParser::parse(parsed, answer) || !parsed.IsObject()) {
        GameData::alertFailHttpRequest();
        return Outcome::kUnreadable;
    }
    const int32_t code = getInt(jsonMember(parsed, "result_code"));
    if (code == 0) return Outcome::kAccepted;
    if (view) view->renderCommonResult(code, GameData::getString_json(parsed, "result_msg"));
    return Outcome::kRefused;
}

void AlliancePanel::doResponseAllianceData(const std::string& answer) {
    engine::Log::print("%s", answerLogText());
    // An unreadable or refused answer stops here, with the stored document and the rows as they
    // were.
    if (readActionAnswer(answer) != Outcome::kAccepted) return;
    GameData* store = GameData::getInstance();
    // Has to come first: the merge, the message and the redraw all read the new document.
    // References taken earlier from mainData or friendList must not be used after this.
    GameData::setMemberDocument(store->m_allianceDoc, answer);
    store->mergeUserInfo(mainData());
    if (MainView* view = MainView::runningMainView()) {
        view->alertMessage(VtLangHandler::valueForKey("Alliance"),
                           GameData::getString_json(store->m_allianceDoc, "result_msg"));
    }
    renderAfterAction();
}

const rapidjson::Value& AlliancePanel::mainData() {
    return jsonMember(GameData::getInstance()->m_allianceDoc, "alliance_main_data");
}

// Null when friend_list is not an array, so callers test it before use; an empty array still gives
// a pointer, with size 0.
const rapidjson::Value* AlliancePanel::friendList() {
    const rapidjson::Value& list = jsonMember(mainData(), "friend_list");
    return list.IsArray() ? &list : nullptr;
}

int AlliancePanel::receivedCount() {
    const rapidjson::Value* list = friendList();
    const int total = list ? static_cast<int>(list->Size()) : 0;
    // A count of 7 with 5 entries gives 5, and a negative count gives 0, so subtracting the result
    // from the list's length never goes below 0.
    return std::clamp(getInt(jsonMember(mainData(), "accept_waiting_count")), 0, total);
}

// The returned bar has no parent yet: the caller can add its own controls and then stacks it as a
// row. A nation_id of 3 picks thum_03.png.
engine::Node* AlliancePanel::friendRow(const rapidjson::Value& entry) {
    engine::Sprite* bar = spriteOrPlaceholder(kRowImage);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    bar->setPosition(kRowX, 0.0f);
    const float middle = Common::getCP(bar).y;
    engine::Sprite* portrait = spriteOrPlaceholder(
        NamePattern::numbered(kPortraitPattern, getInt(jsonMember(entry, "nation_id"))));
    portrait->setPosition(kPortraitX, middle);
    bar->addChild(portrait);
    ScreenLabel::coloured(
        ScreenLabel::label(GameData::getString_json(entry, "friend_name"), kNameFont, kRowFontSize,
                           engine::Vec2(0.0f, 0.5f), engine::Vec2(kTextX, kNameY), bar),
        ColorRole::kName);
    ScreenLabel::text(VtLangHandler::valueForKey("Lv.") + " " +
                          std::to_string(getInt(jsonMember(entry, "level"))),
                      kRowFontSize, engine::Vec2(0.0f, 0.5f), engine::Vec2(kTextX, kLevelY), bar);
    return bar;
}
