// Page navigation of the main scene: movePage over the page table, the history, the missions.

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "scenes/MainView.h"
#include "scenes/MainViewPageRow.h"
#include "scenes/PageIndex.h"
#include "scenes/PageRegistry.h"
#include "ui/CommonLayer.h"
#include "ui/GroupMenu.h"

namespace {

// Bottom-bar groups: the page value the highlighted tag is compared with, and the button's tag.
struct HighlightGroup {
    int comparedValue;
    int buttonTag;
};
// The second values repeat the button tags of the bottom bar (home 1, missions 3, battle 4, units
// 5), so renumbering the buttons means changing both places.
constexpr HighlightGroup kHomeGroup{kPageIndexHome, 1};
constexpr HighlightGroup kMissionsGroup{kPageIndexMission, 3};
constexpr HighlightGroup kBattleGroup{kPageIndexBattle, 4};
constexpr HighlightGroup kUnitsGroup{kPageIndexUnit, 5};

const HighlightGroup* highlightGroupOf(MainView::BottomGroup group) {
    using Group = MainView::BottomGroup;
    // There is no default case, so a compiler with switch warnings on can point out a group added
    // to the enum but not here.
    switch (group) {
        case Group::kHome:
            return &kHomeGroup;
        case Group::kMissions:
            return &kMissionsGroup;
        case Group::kBattle:
            return &kBattleGroup;
        case Group::kUnits:
            return &kUnitsGroup;
        case Group::kNone:
            break;
    }
    return nullptr;
}

}  // namespace

// For pages outside the listed groups it returns early, leaving the selected button and
// m_nBottomBtnIndex as they were.
void MainView::highlight(BottomGroup group) {
    const HighlightGroup* shown = highlightGroupOf(group);
    if (!shown) return;
    engine::Log::print("m_nBottomBtnIndex : %d, %d", m_nBottomBtnIndex, shown->comparedValue);
    if (m_nBottomBtnIndex == shown->comparedValue) return;
    m_nBottomBtnIndex = shown->buttonTag;
    if (m_bottomMenu) m_bottomMenu->renderSelectAnimation(shown->buttonTag);
}

void MainView::rowScreen(engine::Node* screen) {
    CommonLayer::addChildRow(m_scrollView->getInnerContainer(), screen, 0.0f);
}

void MainView::fitScrollView() {
    resizeScrollView(true, 0.0f);
}

engine::Node* MainView::containerChildWithTag(int tag) const {
    return m_scrollView->getInnerContainer()->getChildByTag(tag);
}

const MainView::PageRow* MainView::findPageRow(int page) {
    return PageRegistry::find(page);
}

// Each page change passes through the history first. When addPageHistory refuses the page, the
// call ends there and the screen stays, unless force is set. Only then are the page index and the
// blocker touched, so a refused call leaves no trace on the view.
void MainView::movePage(int page, bool force, int param, int param2) {
    if (page < 0) return;
    const PageRow* row = findPageRow(page);
    // A row can have another page recorded in its place, so going back leads to that page; the
    // screen opened now is still the one asked for.
    const int recorded = row && row->recordedAs != PageRow::kSamePage ? row->recordedAs : page;
    if (!GameData::getInstance()->addPageHistory(recorded) && !force) return;
    m_pageIndex = page;
    putUpPageBlocker();
    // An earlier screen may have switched scrolling off, and the scroll view is shared by the
    // pages.
    if (!m_scrollView->isTouchEnabled()) m_scrollView->setTouchEnabled(true);
    showPage({page, param, param2});
}

// Picks one of three ways: a page without a row is only fitted, a row whose request applies asks
// for its data, and the rest show their screen at once.
void MainView::showPage(const PageCall& call) {
    const PageRow* row = findPageRow(call.page);
    if (!row) {
        fitScrollView();
        return;
    }
    highlight(row->highlight);
    // A request without requestWhen always goes. With one, it goes only while that returns true;
    // otherwise the screen is built straight from what is already there.
    if (row->request && (!row->requestWhen || row->requestWhen())) {
        loadingStart(true);
        row->request(*this, call);
        // With blockerWaits set, the fit is left to the request's handler, so the page change does
        // not end before the answer is in.
        if (!row->blockerWaits) fitScrollView();
        return;
    }
    showPageScreen(*row, call);
}

void MainView::showPageScreen(const PageRow& row, const PageCall& call) {
    // A successful tab switch keeps the present screen and its scroll view; clearing first would
    // remove the very screen whose tab is to change.
    if (!row.switchTab || !row.switchTab(*this, call.page)) {
        removeScrollView();
        placeScreen(row.build ? row.build(call) : nullptr, row.placement);
    }
    fitScrollView();
}

void MainView::placeScreen(engine::Node* screen, Placement placement) {
    if (placement == Placement::kAdd) {
        addToScrollView(screen);
    } else {
        rowScreen(screen);
    }
}

// Gives a placement only for pages that can build their screen without waiting. A row with a
// conditional request still counts, since its request may not be needed.
std::optional<MainView::Placement> MainView::screenPlacementOf(int page) {
    const PageRow* row = findPageRow(page);
    // A page whose request always goes builds its screen in the request's handler.
    if (!row || !row->build || (row->request && !row->requestWhen)) return std::nullopt;
    return row->placement;
}

void MainView::replaceScreen(BottomGroup group, Placement placement,
                             const std::function<engine::Node*()>& build) {
    highlight(group);
    removeScrollView();
    // The builder runs only after the old screen is removed, so it must not rely on nodes of that
    // screen.
    placeScreen(build(), placement);
    fitScrollView();
}

// The row comes from rowPage while the builder is told page, so one row's builder can serve the
// answers of several pages. The caller has to do the fit itself.
void MainView::placeAnswerScreen(int rowPage, int page) {
    removeScrollView();
    const PageRow* row = findPageRow(rowPage);
    if (row && row->build) placeScreen(row->build({page, -1, -1}), row->placement);
}

void MainView::historyBack(int param) {
    const int page = GameData::getInstance()->backPageHistory();
    if (page < 0) return;
    // Forced, because the page comes out of the history itself and must open even if
    // addPageHistory refuses to record it again.
    movePage(page, true, param, -1);
}

void MainView::visitGuild(int clanId, int /*unused*/) {
    movePage(kPageIndexGuildInfo, true, clanId, -1);
}

// Runs again after each good answer until both documents are filled. With neither loaded it asks
// for the missions, comes back through responseMissionStep, asks for the units, comes back once
// more and then opens the page.
void MainView::movePageMission() {
    endRequest(true);
    m_nBottomBtnIndex = kMissionsGroup.buttonTag;
    GameData* store = GameData::getInstance();
    const bool missionsLoaded = holdsData(store->m_missionDoc, "mission_main_data");
    const bool unitsLoaded = holdsData(store->m_unitDoc, "unit_list");
    if (missionsLoaded && unitsLoaded) {
        movePage(kPageIndexMission, false, -1, -1);
    } else if (missionsLoaded) {
        loadingStart(true);
        store->getDragonInfo(bindAlive(this, [this](bool ok) { responseMissionStep(ok, false); }));
    } else {
        loadingStart(true);
        store->getMissionInfo(bindAlive(this, [this](bool ok) { responseMissionStep(ok, true); }));
    }
}

void MainView::responseMissionStep(bool ok, bool missionStep) {
    if (!ok) {
        loadingEnd(nullptr);
        return;
    }
    GameData* store = GameData::getInstance();
    // missionStep tells which request has been answered, and so which document and member have to
    // be filled before going on.
    const rapidjson::Document& document = missionStep ? store->m_missionDoc : store->m_unitDoc;
    if (!holdsData(document, missionStep ? "mission_main_data" : "unit_list")) {
        // Asking again would only bring the same answer: show why and stop.
        loadingEnd(nullptr);
        const int code = getInt(GameData::getSubDictionary_json(document, "result_code"));
        // Code 0 names no error although the data is absent, so the general alert is shown; any
        // other code is passed on with its message.
        if (code == 0) {
            GameData::alertFailHttpRequest();
        } else {
            renderCommonResult(code, GameData::getString_json(document, "result_msg"));
        }
        return;
    }
    movePageMission();
}
