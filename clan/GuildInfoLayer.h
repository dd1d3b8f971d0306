#pragma once

#include <string>

#include "core/Json.h"
#include "ui/CommonLayer.h"

namespace engine {
class EditBox;
class Label;
class Node;
class Ref;
}  // namespace engine

// Another clan's page (page 34), drawn from the clan/info answer text it is given: the clan's
// symbol, name, leader, member count, trophies and message, its members, and by the player's
// application status a button to apply with a greeting or to withdraw a pending application.
// backPage is the parameter its back button hands the page before it. An answer that refuses
// (an unknown clan) or holds no clan shows the title row and the back button, and the refusal.
class GuildInfoLayer : public CommonLayer {
public:
    // What the page offers (clan_join_status).
    static constexpr int kJoinStatusMayApply = 0;
    static constexpr int kJoinStatusApplied = 2;
    static constexpr int kMaxGreetingLength = 100;

    // Null when the layer cannot be made.
    static GuildInfoLayer* create(int clanId, int backPage, std::string clanInfoJson);

    void renderInit(int clanId);
    void clickJoin(engine::Ref* sender);
    void clickJoinCancel(engine::Ref* sender);
    // The answer of clan/join and clan/joincancel.
    void responseJoin(const std::string& answer);
    // Characters of a UTF-8 text: the bytes that are not continuation bytes.
    static int calCharCount(const char* text);

    int getClanId() const { return m_clanId; }
    int getBackPage() const { return m_backPage; }

protected:
    GuildInfoLayer() = default;

private:
    bool initScreen(int clanId, int backPage, const std::string& clanInfoJson);
    // False when the answer refused or holds no clan (the refusal is then shown).
    bool addTitleRow();
    void addSummary(const rapidjson::Value& info);
    engine::Label* addCaptionRow(const char* key, float gap);
    // A caption row with its value as the caption's child; returns the value.
    engine::Label* addInfoRow(const char* key, const std::string& value, bool number, float gap);
    void addStatusButton(float bottom);
    void addMembers(const rapidjson::Value& users);
    void addMemberRow(const rapidjson::Value& member);
    void sendGreeting(engine::Node* popup);

    rapidjson::Document m_clanInfoDoc;
    int m_backPage = -1;
    int m_clanId = 0;
    // Owned by the join popup while it is open.
    engine::EditBox* m_greetingEditBox = nullptr;
};
