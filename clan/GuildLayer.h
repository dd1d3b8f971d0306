#pragma once

#include <functional>
#include <map>
#include <string>

#include "clan/GuildWonderRow.h"
#include "core/Json.h"
#include "engine/RefPtr.h"
#include "ui/CommonLayer.h"
#include "ui/NamedNodes.h"
#include "ui/RowWidgetCache.h"

namespace engine {
class EditBox;
class Label;
class Node;
class Ref;
class Sprite;
}  // namespace engine

class CommonButton;
class CommonTab2;
class GuildPopup;

// The clan screen, one for every page change to a clan page: the hall (page 30 with the member
// list, 31 with the chat, 53 with the clan wonders), search (32), management (33) and the
// rankings (50). Every page shares the frame: the clan top art, the four-tab bar and a line,
// then the page's own rows; a player without a clan gets the no-clan page in the hall's place.
// The screen draws from the clan and user documents as the main scene's request left them;
// member actions, donations and chat lines send one request each and then draw the page again
// through the main scene, while a grade change and an answered application change their row in
// place (rows are found again by the subject's user id as tag and local z 100).
//
// 640 wide and as high as its rows; transparent. The functions are spread over the sources
// GuildLayer*.cpp, one per part of the screen.
class GuildLayer : public CommonLayer {
public:
    // Grades of clan members.
    enum GuildGrade { kGuildGradeLeader = 1, kGuildGradeElder = 2, kGuildGradeMember = 10 };
    // Tag and local z of the rows an answer finds again (member rows, application rows).
    static constexpr int kSubjectRowZOrder = 100;
    // The donation opens this long after the last one.
    static constexpr int kDonationInterval = 86400;
    // Texts typed into the chat, the clan message and the greeting.
    static constexpr int kMaxMessageLength = 100;
    // The clan name and the search key.
    static constexpr int kMaxNameLength = 16;
    static constexpr int kSymbolCount = 53;
    // Characters refused in a clan name and a search key.
    static constexpr const char* kRefusedCharacters = "\\,\"`%/";

    // Null when the layer cannot be made. param is kept and read by no page.
    static GuildLayer* create(int pageIndex, int param);
    ~GuildLayer() override;

    // --- Frame ------------------------------------------------------------------------------
    // The frame, then the page's rows; fits the main scene's scroll view.
    void renderInit(int pageIndex);
    // The tab bar's choice; management is the leader's alone.
    void clickTab(int pageIndex);

    // --- Hall, members ------------------------------------------------------------------------
    void renderMain();
    // The row of member `index` of clan_users; myUserId is the player's own id.
    engine::Node* renderGuildMember(unsigned int index, int myUserId);
    // type 1 or more promotes, anything below relegates.
    void showGradePopup(int userId, const std::string& userName, int type);
    void showMandatePopup(int userId, const std::string& userName);
    void showExpelPopup(int userId, const std::string& userName);
    void responseChangeGrade(bool ok);

    // --- Donation -----------------------------------------------------------------------------
    void scheduleDonationTimer(float dt);
    void requestDonation();
    void responseDonation(const std::string& answer);

    // --- Chat ---------------------------------------------------------------------------------
    void renderChat();
    void onSubmit(engine::Ref* sender);
    void doResponseSubmit(bool ok);

    // --- No clan, founding --------------------------------------------------------------------
    void renderNoGuildJoin();
    // The withdraw button of an application; its tag is the clan id.
    void clickJoinCancel(engine::Ref* sender);
    void responseJoinCancel(const std::string& answer);
    void createGuildPopup();
    // True when the text holds none of kRefusedCharacters; else the refusal alert and false.
    bool checkSpecialChr(const std::string& text);
    // Characters of a UTF-8 text: the bytes that are not continuation bytes.
    static int calCharCount(const char* text);

    // --- Search -------------------------------------------------------------------------------
    void renderSearch();
    void requestSearchGuild(engine::Ref* sender);
    void requestRecommandGuild(engine::Ref* sender);
    void responseSearchGuild(bool ok);
    void responseRecommandGuild(bool ok);
    void renderSearchGuild();
    void renderRecommandGuild();

    // --- Clan message and symbol editor -------------------------------------------------------
    void createGuildMsg(engine::Ref* sender);

    // --- Management ---------------------------------------------------------------------------
    void renderManage();
    void responseJoinApprove(bool ok);

    // --- Leaving and disbanding ---------------------------------------------------------------
    void showSecessionPopup();
    void createDisbandPopup();

    // --- Clan wonders (GuildLayerWonder.cpp) ------------------------------------------------
    // The rows of wonder_list's section m_wonderType, and their 1 s timer.
    void renderWonder();
    void scheduleWonderTimer(float dt);
    // A row's action: kind as GuildWonderRow::ButtonKind, the record's type and id as text.
    void clickBuy(int tag, const std::string& typeText, const std::string& idText);
    // Sends an enciphered buy or finish token to clanwonder/buy_sell_proc.
    void requestWonderBuy(const std::string& action);
    void responseWonderBuy(const std::string& answer);

    // --- Rankings (GuildLayerRanking.cpp) -----------------------------------------------------
    // The bar of four buttons; each loads one ranking and draws the page anew from its answer.
    void renderRanking();
    void renderRanking1();  // clan ranking
    void renderRanking2();  // player ranking
    void renderRanking3();  // clan tournament's result
    void renderRanking4();  // player tournament's result
    void responseGuildRanking(bool ok);
    void responseUserRanking(bool ok);
    void responseRankingReward(bool ok);
    void responseUserRankingReward(bool ok);
    void renderGuildTournamentBanner();
    void renderUserTournamentBanner();
    void renderGuildRanking();
    void renderUserRankingData();
    void renderRankingRewardData();
    void renderUserRankingRewardData();

    // --- State, for the pages and tests -------------------------------------------------------
    int getPageIndex() const { return m_pageIndex; }
    bool isMaster() const { return m_isMaster; }
    CommonTab2* getTabBar() const { return m_tabBar; }
    engine::EditBox* getEditBox() const { return m_editBox; }
    engine::EditBox* getChatEditBox() const { return m_chatEditBox; }
    CommonButton* getDonationButton() const { return m_donationButton; }
    engine::Label* getDonationTimeLabel() const { return m_donationTimeLabel; }
    int getApplyCount() const { return m_applyCount; }
    engine::Sprite* getSymbolMarker() const { return m_symbolMarker; }
    int getSelectedSymbol() const { return m_selectedSymbol; }
    engine::Label* getClanCashLabel() const { return m_clanCashLabel; }
    engine::Label* getGuildTournamentTimeLabel() const { return m_guildTournamentTimeLabel; }
    const NamedNodes& getNodeMap() const { return m_nodeMap; }
    // The screen's child tagged userId at local z kSubjectRowZOrder, or null.
    engine::Node* subjectRow(int userId) const;

protected:
    GuildLayer() = default;

private:
    bool initScreen(int pageIndex, int param);
    int selectedMainTab() const;

    // Frame.
    void addTopArt();
    void addTabBar();
    void addLine(float anchorX, float x);

    // Hall (GuildLayerHall.cpp).
    void addSectionBar(const std::string& titleKey);
    void addSummary(const rapidjson::Value& info);
    engine::Label* addCaptionLine(const std::string& caption, float gap);
    // A caption line with its value beside it; returns the value's label.
    engine::Label* addSummaryLine(const std::string& caption, const std::string& value,
                                  const std::string& valueFont, engine::Color3B colour, float gap);
    void addEditButton();
    void addClanMessage(const rapidjson::Value& info);
    void addSubTabBar();
    void addMemberPage(const rapidjson::Value& info);
    void addLeaveButtons();

    // Members (GuildLayerMembers.cpp).
    void addMemberButtons(engine::Node* row, int userId, const std::string& userName, int grade);
    // The hand-over and expel confirmations, whose OK sends `send` and waits for the answer.
    void showMemberActionPopup(const char* titleKey, const char* descriptionKey, float width,
                               int userId, const std::string& userName, bool handOver);
    void responseMemberAction(GuildPopup* popup, bool handOver, bool ok);

    // Donation (GuildLayerDonation.cpp).
    void addDonationBlock(const rapidjson::Value& info);

    // Founding (GuildLayerNoClan.cpp).
    void addFoundingPanel();
    void addAppliedClanRow(const rapidjson::Value& clan);
    void submitGuildName(GuildPopup* popup);
    void responseCreateGuild(GuildPopup* popup, bool ok);

    // Search (GuildLayerSearch.cpp).
    void addSearchControls();
    void addGuildRows(bool recommended);
    void redrawWithGuildRows(bool ok, bool recommended);

    // Editor (GuildLayerEditor.cpp).
    void addSymbolGrid(engine::Node* box);
    void clickSymbol(engine::Ref* sender);
    void submitGuildMsg(GuildPopup* popup);

    // Management (GuildLayerManage.cpp).
    void addApplicationRow(const rapidjson::Value& application);
    void showApplyTitle();

    // Leaving (GuildLayerLeave.cpp).
    void showLeavePopup(bool disband);
    void submitLeaveWord(GuildPopup* popup, bool disband);
    void responseLeave(GuildPopup* popup, bool ok);

    // Wonders (GuildLayerWonder.cpp).
    const rapidjson::Value& wonderSection() const;
    void applyWonderAnswer(const rapidjson::Value& answer);

    // After a type-16 answer (search, rankings): the page drawn anew with the rows addRows
    // appends when the answer was stored, with code 0 and the list member; else it stays.
    void redrawWith(bool ok, const char* listMember, const std::function<void()>& addRows);

    // After founding, a hand-over, leaving or disbanding: the user document again (the player's
    // g_clan_info changed), the top bar, and the hall drawn anew.
    void reloadAfterMembershipChange();

    int m_param = 0;
    bool m_isMaster = false;
    // The widgets are owned by the node tree (the edit boxes of popups by the popups).
    CommonTab2* m_tabBar = nullptr;
    int m_pageIndex = 0;
    engine::EditBox* m_chatEditBox = nullptr;
    engine::Label* m_applyTitleLabel = nullptr;
    int m_applyCount = 0;
    engine::Sprite* m_symbolMarker = nullptr;
    int m_selectedSymbol = 0;
    engine::Label* m_guildTournamentTimeLabel = nullptr;
    engine::Label* m_userTournamentTimeLabel = nullptr;
    engine::Label* m_clanCashLabel = nullptr;
    // The wonder page's widgets by name; the map holds a reference to each.
    NamedNodes m_nodeMap;
    // What the wonder timer touches on each row, by wonder id; emptied with the map.
    RowWidgetCache<GuildWonderRow::TickWidgets> m_wonderTicks;
    int m_wonderType = 1;
    engine::Label* m_donationTimeLabel = nullptr;
    CommonButton* m_donationButton = nullptr;
    engine::EditBox* m_editBox = nullptr;
};
