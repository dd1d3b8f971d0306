#pragma once

#include <cstdint>
#include <string>

#include "core/Json.h"
#include "engine/WeakRef.h"
#include "ui/CommonLayer.h"

namespace engine {
class EditBox;
class Label;
class Node;
class Ref;
}  // namespace engine

class CommonTab2;
class MessageLayer;
class ProfileThumb;

// The profile screen of page 29: the own profile or another player's, under a header and the
// tab bar Profile | Message. The Profile tab asks for the player (user/profile) and shows who
// it is, its rank, the own skill block, its achievements, the own income and its holdings; the
// Message tab asks for the personal messages with that player (news/main). A negative user id
// is another player's id negated, and offers the actions on that player (Guild, Scout, Attack,
// bounty, alliance revenge); the own profile never shows them.
//
//   header | tab bar | separator | m_profileNode or m_messageNode
//
// Transparent, 640 wide, as high as its rows. Tab changes are not recorded in the page history.
class UserInfoLayer : public CommonLayer {
public:
    // The amount of a bounty is a whole multiple of the player's level times this, in coin.
    static constexpr int64_t kWantedStep = 10000;

    // The player's own profile (the user_id of g_user_info).
    static UserInfoLayer* create(int tab);
    static UserInfoLayer* create(int tab, int userId);
    ~UserInfoLayer() override;

    // 29 the profile page, 42 the messages; any other value does nothing.
    void selectIndex(int tab);
    void doResponseTargetInfoGet(bool ok);
    void doResponseNewsMsg(bool ok);

    // The profile page from the profile document's g_target_info.
    void renderProfile();
    // The skill block, and its check each second of whether the skill points changed.
    void renderSkillPoint();
    void scheduleCheckSkillPoint(float dt);
    // The picture of an achievement: the sender's tag is its number.
    void clickAchieve(engine::Ref* sender);
    // The holdings of one unit type, and of the building and wonder groups.
    void renderUnitList(int unitType);
    void renderBuildingList(int group);
    void renderWonderList(int group);

    // The bounty popup: opened at a multiple of 1; the arrows step the multiple (the sender's
    // tag); Request sends the amount (the sender holds the popup as user object).
    void clickWanted(engine::Ref* sender);
    void clickWantedCount(engine::Ref* sender);
    void clickWantedRequest(engine::Ref* sender);
    void responseWantedRequest(const std::string& text);
    // The amount of a multiple on a player of a level, in 64 bits.
    static int64_t wantedAmount(int64_t multiple, int64_t level);

    // Members no control of the page reaches yet. A raid on the player of the control's tag,
    // through the main scene (which closes the popup the control holds).
    void clickRaid(engine::Ref* sender);
    // After an answer stored in the user document: the leader of g_user_info as a portrait on
    // the page (in place of the one shown before), then the answer's result.
    void doResponseLeader(bool ok);
    // The hello message: the trimmed text of the hello-message box goes to the server; once it
    // is taken it is the player's g_user_info.hello_msg and stands in the box again.
    void setHelloMsgBox(engine::EditBox* box);
    void doRequestHelloMsgSet();
    void doResponseHelloMsgSet(bool ok);

    int32_t getTargetUserId() const { return m_targetUserId; }
    bool showsActions() const { return m_showActions; }
    bool isOwnProfile() const;
    CommonTab2* getTabBar() const { return m_tabBar; }
    engine::Node* getProfileNode() const { return m_profileNode; }
    MessageLayer* getMessageNode() const { return m_messageNode; }
    engine::Node* getSkillNode() const { return m_skillNode; }
    int32_t getShownSkillPoint() const { return m_shownSkillPoint; }
    int32_t getWantedCount() const { return m_wantedCount; }
    ProfileThumb* getLeaderThumb() const { return m_leaderThumb.get(); }

protected:
    UserInfoLayer() = default;

private:
    bool initScreen(int tab, int userId);
    void renderInit(int tab);
    void addHeader();
    void addTabBar(int tab);
    void addSeparator();
    void clickTab(int tab);
    void removeProfile();
    void removeMessages();

    // The parts of the profile page, top to bottom.
    void addIdentity(const rapidjson::Value& userInfo);
    void addActionButtons(const rapidjson::Value& userInfo);
    void addRankIcon(const rapidjson::Value& userInfo);
    void addSkillBlock();
    void addAchievements();
    void addHoldings();

    // What the shown player's profile says of it.
    static const rapidjson::Value& targetInfo();
    static const rapidjson::Value& targetUserInfo();
    int32_t targetLevel() const;
    int64_t currentWantedAmount() const;
    void showWantedAmount();

    int32_t m_wantedCount = 0;
    engine::WeakRef<engine::Label> m_wantedAmountLabel;
    int32_t m_targetUserId = 0;
    int32_t m_shownSkillPoint = 0;
    bool m_showActions = false;
    // Owned by the node tree; m_skillNode lies inside m_profileNode.
    CommonTab2* m_tabBar = nullptr;
    engine::Node* m_profileNode = nullptr;
    MessageLayer* m_messageNode = nullptr;
    engine::Node* m_skillNode = nullptr;
    // The name line of the page, which the rank icon stands beside.
    engine::Label* m_nameLabel = nullptr;
    // The leader portrait put on the page by doResponseLeader, and the hello-message box with
    // the text on its way; neither is owned.
    engine::WeakRef<ProfileThumb> m_leaderThumb;
    engine::WeakRef<engine::EditBox> m_helloMsgBox;
    std::string m_helloMsgSent;
};
