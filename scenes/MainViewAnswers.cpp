// The main scene's page data answers, the event-view and boss-join requests and the tutorial's
// end. The screens the answers build are those of the pages' registered rows.

#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "popups/WorldMsgLayer.h"
#include "scenes/MainView.h"
#include "scenes/MainViewPageRow.h"
#include "scenes/PageIndex.h"

namespace {

// The bottom bar's shop button, which the shop page's own request lights without a redraw.
constexpr int kShopButtonTag = 6;

int resultCodeOf(const rapidjson::Value& document) {
    return getInt(GameData::getSubDictionary_json(document, "result_code"));
}

// Shows the refusal an answer holds (a result_code other than 0); true when it holds one.
bool showRefusal(MainView& view, const rapidjson::Value& answer) {
    const int code = resultCodeOf(answer);
    if (code == 0) return false;
    view.renderCommonResult(code, GameData::getString_json(answer, "result_msg"));
    return true;
}

}  // namespace

void MainView::responseUserMain(bool ok) {
    endRequest(true);
    if (!ok) {
        // The current screen stays after a failed load, but the fit still has to run because it is
        // what ends the page change.
        fitScrollView();
        return;
    }
    placeAnswerScreen(kPageIndexHome, kPageIndexHome);
}

void MainView::responseGuildMain(bool ok) {
    showGuildScreen(ok, kPageIndexGuildMain);
}

void MainView::responseGuildChat(bool ok) {
    showGuildScreen(ok, kPageIndexGuildChat);
}

void MainView::responseGuildWonder(bool ok) {
    showGuildScreen(ok, kPageIndexGuildWonder);
}

// Shared by the main, chat and wonder answers. endRequest(false) leaves the node stored as user
// object in place, and a failed load returns before the bar or the current screen is touched.
void MainView::showGuildScreen(bool ok, int page) {
    endRequest(false);
    if (!ok) return;
    highlight(BottomGroup::kHome);
    placeAnswerScreen(page, page);
    fitScrollView();
}

void MainView::responseGuildManage(bool ok) {
    endRequest(true);
    if (!ok) return;
    // The refusal is looked for before the screen is placed, so a refused player keeps the current
    // screen and sees the message over it.
    if (showRefusal(*this, GameData::getInstance()->m_clanDoc)) return;
    placeAnswerScreen(kPageIndexGuildManage, kPageIndexGuildManage);
    fitScrollView();
}

void MainView::responseWorldMsg(bool ok) {
    endRequest(true);
    if (!ok) return;
    if (showRefusal(*this, GameData::getInstance()->m_newsDoc)) return;
    // This screen is made here instead of by a page row, so the scroll view is cleared by hand.
    // That happens only after both checks, otherwise a failed or refused load would leave the view
    // empty.
    removeScrollView();
    highlight(BottomGroup::kHome);
    addToScrollView(WorldMsgLayer::create());
    fitScrollView();
}

void MainView::requestShopPage() {
    m_nBottomBtnIndex = kShopButtonTag;
    // Set before the request is sent, so that movePageShop finds it whenever the answer comes and
    // builds the page without asking movePage for it again.
    m_shopPageWaiting = true;
    GameData::getInstance()->getShopInfo(bindAlive(this, &MainView::movePageShop));
}

void MainView::movePageShop(bool ok) {
    endRequest(true);
    // The flag is copied and cleared before the outcome is looked at. If a failed or refused load
    // left it set, the next shop load would be taken for one that movePage had started and would
    // skip the history.
    const bool pageWaiting = m_shopPageWaiting;
    m_shopPageWaiting = false;
    const PageRow* shop = findPageRow(kPageIndexShopItem);
    // The order matters: the shop document is read only after a successful transfer, and
    // showRefusal also puts up the message.
    if (ok && !showRefusal(*this, GameData::getInstance()->m_shopDoc) && shop) {
        if (pageWaiting) {
            // movePage has recorded the shop page already; asking for it again would be refused.
            showPageScreen(*shop, {kPageIndexShopItem, -1, -1});
        } else {
            // A shop page whose load was refused stays newest in the history while another
            // screen is shown: open it anyway instead of being refused as the current page.
            const bool shopShown = shop->isOwnScreen && shop->isOwnScreen(getCurrentScreen());
            // Forced only while another screen is shown. Example: the shop was refused earlier and
            // home is still on view, so shopShown is false and the page opens although it is the
            // newest entry. With the shop itself on view, an unforced call for the newest entry
            // changes nothing.
            movePage(kPageIndexShopItem, !shopShown, -1, -1);
        }
    }
    // Runs on every path, so the canvas is usable again after a failed or refused load too.
    removePageBlocker();
}

bool MainView::commonDocumentSucceeded() {
    const int code = GameData::getInstance()->getResultCode();
    if (code == 0) return true;
    renderCommonResult(
        code, GameData::getString_json(GameData::getInstance()->m_commonDoc, "result_msg"));
    // No screen follows a refusal, so the blocker is taken off here.
    removePageBlocker();
    return false;
}

// On false the caller must stop, as the blocker is already gone. A failed transfer shows no
// message here, whereas a refusal does.
bool MainView::commonAnswerSucceeded(bool ok) {
    endRequest(true);
    if (!ok) {
        removePageBlocker();
        return false;
    }
    return commonDocumentSucceeded();
}

void MainView::showCommonAnswerScreen(bool ok, int entryPage) {
    if (!commonAnswerSucceeded(ok)) return;
    // entryPage picks the row that builds the screen and m_pageIndex the page it is made for, so
    // several pages can share one row. m_pageIndex must therefore still hold the page that was
    // asked for.
    placeAnswerScreen(entryPage, m_pageIndex);
    fitScrollView();
}

void MainView::responseBossBattle(bool ok) {
    if (!commonAnswerSucceeded(ok)) return;
    // Merged before the screen is built, so that a screen reading g_user_info starts with the
    // answer's figures.
    GameData::getInstance()->mergeUserInfo(GameData::getInstance()->m_commonDoc);
    highlight(BottomGroup::kBattle);
    // The three boss lists show one screen, the battle screen's tab of the page asked for.
    placeAnswerScreen(kPageIndexBossSummonList, m_pageIndex);
    fitScrollView();
}

void MainView::responseTeamBattle(bool ok) {
    showCommonAnswerScreen(ok, kPageIndexTeamBattle);
}

void MainView::responseGuildWar(bool ok) {
    showCommonAnswerScreen(ok, kPageIndexGuildWar);
}

void MainView::responseTarvok(bool ok) {
    showCommonAnswerScreen(ok, kPageIndexTarvok);
}

// The overlay put up here comes off in responseEventView, which the three view answers share.
void MainView::requestTeamBattleView(int tbId) {
    loadingStart(true);
    GameData::getInstance()->getTeamBattleView(bindAlive(this, &MainView::responseTeamBattleView),
                                               tbId);
}

void MainView::requestGuildWarView(int cwId) {
    loadingStart(true);
    GameData::getInstance()->getGuildWarView(bindAlive(this, &MainView::responseGuildWarView),
                                             cwId);
}

void MainView::requestTarvokView(int tkId) {
    loadingStart(true);
    GameData::getInstance()->getTarvokView(bindAlive(this, &MainView::responseTarvokView), tkId);
}

void MainView::responseTeamBattleView(const std::string& answer) {
    responseEventView(answer, kPageIndexTeamBattleView);
}

void MainView::responseGuildWarView(const std::string& answer) {
    responseEventView(answer, kPageIndexGuildWarView);
}

void MainView::responseTarvokView(const std::string& answer) {
    responseEventView(answer, kPageIndexTarvokView);
}

void MainView::responseEventView(const std::string& answer, int page) {
    endRequest(true);
    // This copy serves only the checks. The stored documents are replaced from the answer text
    // once it has parsed and holds no refusal, so a bad answer leaves them as they were.
    rapidjson::Document parsed;
    if (!AnswerParser::parse(parsed, answer) || !parsed.IsObject()) {
        GameData::alertFailHttpRequest();
        return;
    }
    if (showRefusal(*this, parsed)) return;
    GameData* store = GameData::getInstance();
    const PageRow* row = findPageRow(page);
    // A row with its own storeAnswer decides where the answer is kept; for other pages it replaces
    // the common document.
    if (row && row->storeAnswer) {
        row->storeAnswer(answer);
    } else {
        GameData::setMemberDocument(store->m_commonDoc, answer);
    }
    GameData::getInstance()->mergeUserInfo(store->m_commonDoc);
    // Forced because the same view page may already be the newest history entry, for instance when
    // another event of that kind is opened from it. Unforced, movePage would refuse and the new
    // answer would not be shown.
    movePage(page, true, -1, -1);
}

void MainView::requestBossJoin(int battleId) {
    loadingStart(true);
    GameData::getInstance()->getBossJoin(bindAlive(this, &MainView::responseBossJoin), battleId);
}

void MainView::requestPopupBossBattle(int battleId) {
    requestBossJoin(battleId);
}

void MainView::responseBossJoin(bool ok) {
    // Only the overlay goes; unlike endRequest(true), this leaves a node stored as user object
    // alone.
    loadingEnd(nullptr);
    if (!ok) return;
    const rapidjson::Document& join = GameData::getInstance()->m_bossJoinDoc;
    if (showRefusal(*this, join)) return;
    GameData::getInstance()->mergeUserInfo(join);
    // The join figures are merged first, then the page opens through movePage and so enters the
    // history. Unforced, it is refused when the boss battle page is already the newest entry.
    movePage(kPageIndexBossBattle, false, -1, -1);
}

void MainView::requestCompleteTutorial() {
    loadingStart(true);
    GameData::getInstance()->setTutorialEnd(bindAlive(this, &MainView::responseCompleteTutorial));
}

void MainView::responseCompleteTutorial(const std::string& answer) {
    // The normal layout and the bottom bar come back before the answer is parsed, so an unreadable
    // answer cannot keep the player in the tutorial layout; it only skips the merge.
    restoreNormalLayout();
    endRequest(true);
    slideBottomBarIn(0.0f);
    rapidjson::Document parsed;
    if (!AnswerParser::parse(parsed, answer)) {
        engine::Log::print("responseCompleteTutorial 3");
        GameData::alertFailHttpRequest();
        return;
    }
    GameData::getInstance()->mergeUserInfo(parsed);
}
