#pragma once

#include <string>

#include "social/AlliancePanel.h"

namespace engine {
class EditBox;
class Ref;
}  // namespace engine

// The Invite tab of the alliances screen: the player's own alliance code with Copy, a box for
// another player's code with Invite (alliance/invite_friend), and the invitations received,
// each with Accept and Decline, and All Accept. Built from the stored documents; its rows are
// redrawn in place after an answer, and the panel and its screen change height by exactly the
// list's change.
//
//   section "Invite" | code bar | invite bar | m_requestList: "Accept:(n)", n rows, All Accept
class AllianceInvite : public AlliancePanel {
public:
    static constexpr int kCodeLength = 10;

    // Null when the layer cannot be made.
    static AllianceInvite* create();

    // Rebuilds the received invitations inside m_requestList.
    void renderRequestList();
    // Copy: the code as stored (without the spaces of its display) to the clipboard.
    void copyCode();
    // Invite: the typed code trimmed (and put back into the box), sent unless nothing is left.
    void clickInvite(engine::Ref* sender);
    void doResponseInvite(const std::string& answer);

    // The code as shown: 3, 3 and 4 digits; a code shorter than ten characters as it is.
    static std::string groupedCode(const std::string& code);

    engine::EditBox* getCodeBox() const { return m_codeBox; }
    CommonLayer* getRequestList() const { return m_requestList; }

protected:
    AllianceInvite() = default;

    const char* answerLogText() const override;
    void renderAfterAction() override;

private:
    bool initPanel();
    void addSectionHeader();
    void addCodeBar();
    void addInviteBar();
    void addRequestRow(const rapidjson::Value& entry);
    void addAllAcceptButton();

    // Owned by the node tree.
    engine::EditBox* m_codeBox = nullptr;
    CommonLayer* m_requestList = nullptr;
};
