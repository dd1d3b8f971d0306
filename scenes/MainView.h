#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "engine/WeakRef.h"
#include "popups/InfoPopupKind.h"
#include "ui/Common.h"

namespace engine {
class Label;
class LayerColor;
class Node;
class Ref;
class Scale9Sprite;
class Scene;
class ScrollView;
class Sprite;
}  // namespace engine

class GroupMenu;
class SkillPointPopup;
class TopUserInfoLayer;

// The root layer of the main scene, where the player spends the game. On its design canvas,
// back to front: the background picture (z 0), one vertical scroll view holding the screen of
// the current page (z 1), the top status bar (z 3), the bottom bar (z 4), popups (z 6), and the
// loading overlay and page blocker (z 1000). Every screen reaches it through runningMainView()
// to change pages, show the loading overlay, fit the scroll view and report result codes.
//
// Main thread only. One instance lives at a time.
class MainView : public Common {
public:
    // Tag of the loading overlay on the canvas.
    static constexpr int kLoadingLayerTag = 99997;
    static constexpr int kPopupZOrder = 6;
    static constexpr int kOverlayZOrder = 1000;

    // A new engine scene holding a new MainView at z 0 with tag kRootLayerTag; null when the
    // main view cannot be initialised.
    static engine::Scene* scene(int startPage);
    static MainView* create(int startPage);
    // The live instance, or null.
    static MainView* runningMainView();

    ~MainView() override;
    bool init() override;
    void onEnter() override;

    // --- Frame ---------------------------------------------------------------------------------
    void initTopUserInfo();
    // Redraws the top bar's figures after an answer changed g_user_info.
    void refresh_pTopUserInfoLayer();
    // Shows background picture `number` (1 or 2); the number already shown changes nothing.
    void setMainBG(int number);
    // Shows the loading overlay (replacing one already shown) and returns it.
    engine::LayerColor* loadingStart(bool withIcon);
    // Removes the loading overlay and, when not null, node (a popup closed with it).
    void loadingEnd(engine::Node* node);
    // The pop-in of a popup box; callers set its scale to 0 first. Needs no main scene.
    static void boxEnterAni(engine::Node* box);
    // An animated header sprite of pattern (one integer placeholder): pictures 1, 1, 1, 2, ...,
    // count, 0.5 s each, for ever.
    static engine::Sprite* getTopAniSprite(const std::string& pattern, int count);
    static void changeTopAniSprite(engine::Sprite* sprite, const std::string& pattern, int count);
    void removeScrollView();
    void addToScrollView(engine::Node* screen);
    // Fits the scroll view to its screen (a short screen sits at the top) and ends a page change.
    void resizeScrollView(bool jumpToTop, float offset);
    // The scroll offset from the top: 0 while the screen shows its top.
    float getScrollViewPositionTop() const;
    // Shows the screen from its top; with mode 1 a view scrolled further down stays.
    void initScrollViewPositionY(int mode);

    // --- Navigation ----------------------------------------------------------------------------
    // The page change: records the page in the history (refused when it is the newest entry,
    // unless forced), shields the canvas while the change runs and builds the page's screen, at
    // once or when its data has arrived. param and param2 carry the page's arguments (-1: none).
    void movePage(int page, bool force, int param, int param2);
    void historyBack(int param);
    void visitGuild(int clanId, int unused);
    // Opens the missions after loading the mission and unit documents when they are empty.
    void movePageMission();
    // How the screen of a page goes into the scroll view: stacked into its container as a row
    // (CommonLayer::addChildRow) or added with addToScrollView.
    enum class Placement { kRow, kAdd };
    // The bottom bar's groups of pages, whose highlight step movePage and the handlers run.
    enum class BottomGroup { kNone, kHome, kMissions, kBattle, kUnits };
    // A page change as movePage got it, for the page table (PageRegistry), which has one row a
    // page that does more than fit the scroll view.
    struct PageCall {
        int page;
        int param;
        int param2;
    };
    struct PageRow;
    // The placement of the screen movePage builds for page at once; none for a page whose
    // screen its data request's handler builds, or that opens no screen.
    static std::optional<Placement> screenPlacementOf(int page);
    // A page's screen in place of the current one, as a page's answer shows it: the bottom bar's
    // highlight step of group, the scroll view cleared, the screen that build then makes placed,
    // and the fit.
    void replaceScreen(BottomGroup group, Placement placement,
                       const std::function<engine::Node*()>& build);
    // The child of the scroll view's container with tag (a tabbed screen), or null.
    engine::Node* containerChildWithTag(int tag) const;

    // --- Result codes --------------------------------------------------------------------------
    void renderCommonResult(int code, const std::string& msg);
    // The shortage popup of a kind, modal at z 6 on the canvas; it closes itself.
    engine::LayerColor* showFailure(int kind);

    // --- Bottom bar and home menu --------------------------------------------------------------
    void initBottomButton();
    void bottomMenuCallback(engine::Ref* sender);
    void renderNewsCountBadge(int delta);
    void showMenu();

    // --- Skill points ----------------------------------------------------------------------------
    void showSkillPoint();

    // --- Page data answers ---------------------------------------------------------------------
    void responseUserMain(bool ok);
    void responseBossBattle(bool ok);
    void responseTeamBattle(bool ok);
    void responseGuildMain(bool ok);
    void responseGuildChat(bool ok);
    void responseGuildManage(bool ok);
    void movePageShop(bool ok);
    void responseWorldMsg(bool ok);
    void responseGuildWonder(bool ok);
    void responseGuildWar(bool ok);
    void responseTarvok(bool ok);
    // The shop page's data request while the shop document is empty: movePage has recorded the
    // page already, and movePageShop builds it.
    void requestShopPage();

    void requestTeamBattleView(int tbId);
    void requestGuildWarView(int cwId);
    void requestTarvokView(int tkId);
    void requestBossJoin(int battleId);
    void requestPopupBossBattle(int battleId);
    void requestCompleteTutorial();
    void responseTeamBattleView(const std::string& answer);
    void responseGuildWarView(const std::string& answer);
    void responseTarvokView(const std::string& answer);
    void responseBossJoin(bool ok);
    void responseCompleteTutorial(const std::string& answer);

    // --- State, for the screens and tests --------------------------------------------------------
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    TopUserInfoLayer* getTopUserInfoLayer() const { return m_pTopUserInfoLayer; }
    engine::Sprite* getBottomBar() const { return m_bottomBar; }
    GroupMenu* getBottomMenu() const { return m_bottomMenu; }
    engine::Node* getNewsBadge() const;
    engine::Label* getNewsBadgeLabel() const { return m_newsBadgeLabel; }
    engine::LayerColor* getLoadingLayer() const { return m_loadingLayer.get(); }
    engine::LayerColor* getPageBlocker() const { return m_pageBlocker.get(); }
    engine::LayerColor* getMenuPopup() const { return m_menuPopup.get(); }
    SkillPointPopup* getSkillPointPopup() const { return m_skillPointPopup.get(); }
    engine::Sprite* getMainBG() const { return m_mainBG; }
    int getStartPage() const { return m_startPage; }
    int getPageIndex() const { return m_pageIndex; }
    int getBottomButtonIndex() const { return m_nBottomBtnIndex; }
    int getMainBGNumber() const { return m_mainBGNumber; }
    bool isTutorialLayout() const { return m_tutorialLayout; }
    // The screen of the current page: the first child of the scroll view's container, or null.
    engine::Node* getCurrentScreen() const;

protected:
    explicit MainView(int startPage);

private:
    // Layout of the scroll view and the bottom bar.
    void applyTutorialLayout();
    void restoreNormalLayout();
    void slideBottomBarIn(float delay);
    // Ends the tutorial layout once g_user_info says the tutorial is over (checked every second
    // while the layout holds), as the tutorial's completion answer does.
    void checkTutorialLayout(float);

    // Clean-up of a request: the node stored as user object (when asked) and the loading overlay.
    void endRequest(bool withUserObject);
    void removeUserObjectNode();
    // A modal cover of the whole canvas in black at alpha, at kOverlayZOrder with tag.
    engine::LayerColor* addCanvasCover(uint8_t alpha, int tag);
    // Such a cover in the loading overlay's slot, in place of the overlay shown there.
    engine::LayerColor* replaceLoadingLayer(uint8_t alpha, int tag);
    void putUpPageBlocker();
    void removePageBlocker();
    // The bottom bar's highlight step of a group; kNone leaves the bar alone.
    void highlight(BottomGroup group);

    // The row of a page, or null for a page that only fits the scroll view.
    static const PageRow* findPageRow(int page);
    void showPage(const PageCall& call);
    // The screen half of a row: the tab switched in place, or a new screen built and placed;
    // then the fit.
    void showPageScreen(const PageRow& row, const PageCall& call);
    void placeScreen(engine::Node* screen, Placement placement);
    // The screen of a page's answer in the cleared scroll view: the one the row of rowPage
    // builds, made for page (the event and boss handlers make it for m_pageIndex).
    void placeAnswerScreen(int rowPage, int page);
    // "row": the screen stacked into the container; "fit": resizeScrollView(true, 0).
    void rowScreen(engine::Node* screen);
    void fitScrollView();
    // A guild page's answer: the guild screen of page in place of the current one.
    void showGuildScreen(bool ok, int page);

    // The completion of movePageMission's document loads.
    void responseMissionStep(bool ok, bool missionStep);
    // A yes/no handler that builds an event or boss page from the common document.
    bool commonDocumentSucceeded();
    // The start of such a handler: ends the request; false, with the page blocker gone, when the
    // transfer failed or the common document holds a refusal (which it shows).
    bool commonAnswerSucceeded(bool ok);
    // The whole of such a handler for an event page: after commonAnswerSucceeded, the screen of
    // the entry page's row replaces the current one and the scroll view is fitted.
    void showCommonAnswerScreen(bool ok, int entryPage);
    // An event view answer: stores it as the row of `page` keeps it and opens `page`.
    void responseEventView(const std::string& answer, int page);

    // The bottom bar's parts.
    void addBottomButton(int tag);
    void addNewsBadge(engine::Node* item);
    void showNewsCount();

    int m_startPage = 0;
    int m_pageIndex = 0;
    int m_nBottomBtnIndex = 0;
    int m_newsCount = 0;
    int m_mainBGNumber = 0;
    bool m_tutorialLayout = false;
    // The shop page asked for shop/main because the shop document was empty; its answer builds
    // the page that movePage has already recorded.
    bool m_shopPageWaiting = false;

    // Owned by the canvas.
    engine::Sprite* m_mainBG = nullptr;
    TopUserInfoLayer* m_pTopUserInfoLayer = nullptr;
    engine::Sprite* m_bottomBar = nullptr;
    GroupMenu* m_bottomMenu = nullptr;
    engine::WeakRef<engine::Scale9Sprite> m_newsBadge;
    engine::Label* m_newsBadgeLabel = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    // Shown while they are on the canvas; any code may take them off.
    engine::WeakRef<engine::LayerColor> m_loadingLayer;
    engine::WeakRef<engine::LayerColor> m_pageBlocker;
    engine::WeakRef<engine::LayerColor> m_menuPopup;
    engine::WeakRef<SkillPointPopup> m_skillPointPopup;

    // --- Dialogs: messages, skill points, scouting, purchases, unit lottery -------------------
public:
    // Tag of the unit-box animation's overlay on the canvas.
    static constexpr int kLottoLayerTag = 99999;

    // The one-button message dialog at z 6, closed by its OK button; returns its layer. Neither
    // text is localised here.
    engine::LayerColor* showMessage(const std::string& title, const std::string& text);
    // Removes the sender's user object (a popup holding the sender) from its parent.
    void clickSenderUserObject(engine::Node* sender);

    // Rebuilds the skill-point popup from g_user_info, refreshes the top bar and removes the
    // loading overlay; the completion of the upgrade requests (ok is not read).
    void renderSkillPointPopup(bool ok);
    void updateSkillPointAT(engine::Ref* sender);
    void updateSkillPointDF(engine::Ref* sender);
    void updateSkillPointHEALTH(engine::Ref* sender);
    void updateSkillPointENERGY(engine::Ref* sender);
    void updateSkillPointSTAMINA(engine::Ref* sender);

    // The spy popup for a target, at z 1000; returns its layer.
    engine::LayerColor* showSpyPopup(int targetUserId);
    // type "atk" or "def": user/scout behind the loading overlay.
    void clickScout(int targetUserId, const std::string& type);
    void responseScout(bool ok);
    void doResponseBuySpyItem(bool ok);
    // A raid (50 stamina) on the user id that is the sender's tag.
    void clickRaid(engine::Node* sender);
    int getSpyTargetId() const { return m_spyTargetId; }

    // The alliance-revenge dialog for a player, at z 6; returns its layer. Its OK posts the
    // player for 100 cash (battle/alliance_revenge_ins), answered in
    // responseAllianceRevengeRequest.
    engine::LayerColor* showAllianceRevenge(int targetUserId, const std::string& targetName);
    void responseAllianceRevengeRequest(const std::string& answer);
    // The posting sent straight from a control: the popup the sender holds as its user object
    // goes, and the player of the sender's tag is posted behind the loading overlay, answered
    // by responseAllianceRevengeRequest.
    void clickAllianceRevengeRequest(engine::Ref* sender);

    // The completion of item purchases made from dialogs and of the unit-box animation.
    void doResponseBuyItem(bool ok);
    void doResponseBuyBuilderItem(bool ok);
    void resultLottoPopup();
    // The unit-box opening on an overlay (tag kLottoLayerTag) in the loading overlay's slot;
    // 2.2 s later doResponseBuyItem(true).
    void renderLottoDragon(int boxKind);

    // --- Info, achievement, level-up, confirm and builder dialogs -------------------------------
    // The read-only card of a record (InfoPopupKind) at z 1000; flag non-zero hides a unit's
    // owned count. Returns its layer.
    engine::LayerColor* showInfoPopup(int kind, const rapidjson::Value& record, int flag);
    // One achievement step reached, at z 1000; its close runs onClose (may be empty) after the
    // popup is gone. Returns its layer.
    engine::LayerColor* showAchieveInfo(const rapidjson::Value& record,
                                        std::function<void()> onClose);
    // The level-up popup at z 6, with the review prompt over it at every tenth level until the
    // player has accepted one. Returns the level-up popup's layer.
    engine::LayerColor* showLevelUp();
    // Marks the review as written and opens the store link of the server check.
    void goReview(engine::Node* sender);
    // The yes-or-no question on the running main scene at z 6; null without one. onOk may be
    // empty; empty button texts read "OK" and "Cancel".
    static engine::LayerColor* showConfirm(const std::string& title, const std::string& text,
                                           std::function<void()> onOk,
                                           const std::string& okText = "",
                                           const std::string& cancelText = "");
    // The offer of one more builder, at z 1000; returns its layer.
    engine::LayerColor* showBuilderPopup();

    // A sprite of 300 x 338 holding the unit's picture at twice its size.
    static engine::Sprite* createAniDragon(int unitId);
    // The shop's special-item popup of an item (14 to 17) on this canvas's origin at z 1000;
    // null, and nothing shown, for an item the popup cannot be made for.
    engine::LayerColor* createSpItemPopup(int itemId);
    // shop/buy_item for itemId, without a suffix, into an emptied purchase document (a refusal
    // then keeps the answer's figures whole).
    static void sendPurchase(int itemId, std::function<void(bool)> completion);
    // item_count of every shop_data entry of itemId in the shop document.
    static void setShopItemCount(int itemId, int count);
    // The special-item purchases (items 14 to 17) behind the loading overlay; sender is not read.
    void requestChangeName(engine::Node* sender, const std::string& name);
    void requestChangeChrType(engine::Node* sender, int chrType);
    void requestInitSkill(engine::Node* sender);
    void requestInitUser(engine::Node* sender);

private:
    // g_user_info.level of the user document (-1 without one).
    static int32_t playerLevel();
    // Moves to the battle list when the player has just reached level 3.
    void openBattleAtLevelThree();
    void offerReview();
    // Empties the purchase document before a purchase is sent.
    static void emptyPurchaseDocument();

    void closeSkillPointPopup();
    void requestSkillPoint(engine::Ref* sender, int flag);
    void responseSkillPoint(bool ok);
    void buySpyItem();
    // The purchase answer's g_user_info into the user document, then the top bar.
    void mergePurchaseUserInfo();
    // The outcome of the purchase answer: true when it went through. A cash shortage shows the
    // shortage popup, any other refusal its message; an accepted or short answer's figures are
    // merged as mergePurchaseUserInfo does.
    bool purchaseSucceeded();
    void refillBattlePoints(int itemId);

    int m_spyTargetId = 0;
};
