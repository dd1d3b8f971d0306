// Leaving and disbanding: a popup that asks for the confirmation word before the request goes.

#include <array>

#include "clan/ClanAnswers.h"
#include "clan/GuildLayer.h"
#include "clan/GuildPopup.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "scenes/MainView.h"

namespace {

constexpr engine::Size kWordBoxSize{400.0f, 80.0f};
constexpr engine::Vec2 kWordBoxCentre{320.0f, 590.0f};

// The two popups: leaving the clan, and the leader's disbanding of it.
struct LeaveForm {
    const char* titleKey;
    float fontSize;
    const char* descriptionKey;
    engine::Vec2 descriptionAt;
    float wrapWidth;
    float lineSpacing;
    // Typed exactly (case and blanks count) before anything is sent.
    const char* word;
    const char* wrongWordKey;
    void (GameData::*request)(GameData::ResultCallback);
};
// The order is fixed by formOf: entry 0 is the leaving form and entry 1 the disbanding one. For
// leaving, the wrong-word message is the description itself, so a wrong word repeats the
// instruction; disbanding has a message of its own.
constexpr std::array<LeaveForm, 2> kForms = {{
    {"Secession",
     35.0f,
     "secession_desc",
     {30.0f, 390.0f},
     580.0f,
     0.0f,
     "LEAVE",
     "secession_desc",
     &GameData::requestSecession},
    {"Disband",
     30.0f,
     "disband_desc",
     {40.0f, 390.0f},
     560.0f,
     5.0f,
     "DISBAND",
     "input_disband",
     &GameData::requestDisband},
}};

const LeaveForm& formOf(bool disband) {
    return kForms[disband ? 1 : 0];
}

// Without a running main view the message is dropped, and the caller carries on as if it had been
// shown.
void alertInfo(const char* messageKey) {
    if (MainView* view = MainView::runningMainView()) {
        view->alertMessage(VtLangHandler::valueForKey("alert_title_info"),
                           VtLangHandler::valueForKey(messageKey));
    }
}

}  // namespace

// A leader gets an alert in place of the popup, so the leaving request cannot start from here
// while m_isMaster is set.
void GuildLayer::showSecessionPopup() {
    if (m_isMaster) {
        alertInfo("master_secession");
        return;
    }
    showLeavePopup(false);
}

void GuildLayer::createDisbandPopup() {
    showLeavePopup(true);
}

// Builds the popup from one entry of kForms. Confirming leads to submitLeaveWord, which looks the
// same entry up again from the captured flag, so the word asked for and the request sent belong
// together.
void GuildLayer::showLeavePopup(bool disband) {
    const LeaveForm& form = formOf(disband);
    GuildPopup* popup = GuildPopup::create(VtLangHandler::valueForKey(form.titleKey),
                                           bindAlive(this, [this, disband](GuildPopup* confirmed) {
                                               submitLeaveWord(confirmed, disband);
                                           }));
    if (!popup) return;
    // The limit is the one used for clan names. It has to stay at seven characters or more, or
    // DISBAND could not be typed in full.
    m_editBox = popup->addTextBox(kWordBoxSize, kWordBoxCentre, kWordBoxSize, form.fontSize,
                                  kMaxNameLength);
    // Both words are in capitals and the comparison respects case, so the keyboard is asked for
    // capitals.
    m_editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsAllCharacters);
    engine::Label* description = popup->addDescription(
        VtLangHandler::valueForKey(form.descriptionKey), form.descriptionAt, form.wrapWidth);
    description->setLineSpacing(form.lineSpacing);
    popup->show();
}

// Reads the box from the confirmed popup, not from m_editBox, which a later popup may have
// replaced. An empty box is ignored without a message; a wrong word such as "leave" or "LEAVE "
// gives the alert. In both cases the popup stays open.
void GuildLayer::submitLeaveWord(GuildPopup* popup, bool disband) {
    const LeaveForm& form = formOf(disband);
    engine::EditBox* box = popup->getEditBox();
    if (!box || box->getText().empty()) return;
    if (box->getText() != form.word) {
        alertInfo(form.wrongWordKey);
        return;
    }
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    (GameData::getInstance()->*form.request)(
        bindAlive(this, [this, keep = engine::RefPtr<GuildPopup>(popup)](bool ok) {
            // The captured reference keeps the popup object alive until the answer has been
            // handled, even if it has left the screen by then.
            responseLeave(keep.get(), ok);
        }));
}

// The request is ended before the outcome is looked at, so a failed answer ends it too. The popup
// closes and the membership is reloaded once the answer is good, a view is running and no refusal
// was shown.
void GuildLayer::responseLeave(GuildPopup* popup, bool ok) {
    MainView* view = ClanAnswers::endRequest();
    // A refusal keeps the popup, to try again.
    if (!ok || !view || ClanAnswers::refusalShown(GameData::getInstance()->m_commonDoc)) return;
    popup->close();
    reloadAfterMembershipChange();
}
