#pragma once

#include <string>

#include "core/Json.h"
#include "ui/CommonLayer.h"

// The kinds of the alliance confirm dialog: what it asks and which request its Yes sends.
enum AlliancePopUpType : int {
    kAlliancePopUpTypeAccept = 0,
    kAlliancePopUpTypeAllAccept = 1,
    kAlliancePopUpTypeDelete = 2,
    kAlliancePopUpTypeCancel = 3,
};

// What the two row tabs of the alliances screen share (the invite panel and the alliance list):
// the alliance confirm dialog, the four requests its Yes sends, and the handling of their
// answers, which store the alliance data, fold the new friend_count into the player's record,
// say what happened and then let the tab redraw its rows in place.
//
// Transparent, 640 wide, as high as its rows; the last row of the alliances screen.
class AlliancePanel : public CommonLayer {
public:
    // The confirm dialog for the row of the player `name` (`id` its friend_id; both empty for
    // All Accept). Yes sends the request of the type; No sends nothing.
    void clickAlliancePopUpButton(int type, const std::string& name, const std::string& id);
    // The requests of the dialog, each behind the loading overlay, about m_chosenFriendId.
    void doRequestAccept();
    void doRequestAllAccept();
    void doRequestDelete();
    void doRequestcancel();
    void doResponseAllianceData(const std::string& answer);

protected:
    AlliancePanel() = default;

    // The fixed line the answer logs, naming the tab.
    virtual const char* answerLogText() const = 0;
    // After a good answer: the tab redraws its rows from the alliance document.
    virtual void renderAfterAction() = 0;

    // How an action's text answer came back, once the loading overlay is gone: unreadable (the
    // network alert shown), refused (its code shown with MainView::renderCommonResult) or
    // accepted (code 0; the caller stores it).
    enum class Outcome { kUnreadable, kRefused, kAccepted };
    static Outcome readActionAnswer(const std::string& answer);

    // The alliance_main_data the rows are drawn from, and the number of its first entries that
    // are invitations received: accept_waiting_count held to 0 up to the list's length.
    static const rapidjson::Value& mainData();
    static const rapidjson::Value* friendList();
    static int receivedCount();
    // The row of one entry of friend_list: the bar with the portrait, the name and the level.
    static engine::Node* friendRow(const rapidjson::Value& entry);

private:
    void sendRequestOf(int type);

    std::string m_chosenFriendId;
};
