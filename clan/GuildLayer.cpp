// The clan screen's frame: the top art, the tab bar with its leader check and the line, and the
// page drawn under them.

#include "clan/GuildLayer.h"

#include <array>
#include <string>

#include "clan/ClanDocuments.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr const char* kTopArtPattern = "image/top/top_guild%02d.jpg";
constexpr int kTopArtFrames = 2;
constexpr const char* kLineImage = "image/common/back_bg_line1.png";
constexpr int kBackground = 2;

// The frame's tabs: the label key and the page each opens.
constexpr std::array<CommonTab2::Tab, 4> kMainTabs = {{
    {"My Guild", kPageIndexGuildMain},
    {"guild_ranking", kPageIndexGuildRanking},
    {"guild_search", kPageIndexGuildSearch},
    {"guild_function", kPageIndexGuildManage},
}};

// The page functions by page; every other page draws the hall.
using PageFunction = void (GuildLayer::*)();
// Ties a page index to the member function that draws it. This table is separate from kMainTabs: a
// new page needs an entry here to get its own content and one there to get a tab.
struct PageContent {
    int page;
    PageFunction draw;
};
// kPageIndexGuildMain has no entry, since renderInit starts from renderMain and changes it only on
// a match.
constexpr std::array<PageContent, 3> kPageContents = {{
    {kPageIndexGuildSearch, &GuildLayer::renderSearch},
    {kPageIndexGuildManage, &GuildLayer::renderManage},
    {kPageIndexGuildRanking, &GuildLayer::renderRanking},
}};

}  // namespace

GuildLayer* GuildLayer::create(int pageIndex, int param) {
    auto* screen = new GuildLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(pageIndex, param));
}

GuildLayer::~GuildLayer() = default;

bool GuildLayer::initScreen(int pageIndex, int param) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    // These are set before renderInit because the page functions run inside it.
    m_param = param;
    m_donationTimeLabel = nullptr;
    m_isMaster = false;
    renderInit(pageIndex);
    return true;
}

void GuildLayer::renderInit(int pageIndex) {
    // Emptied before anything is drawn, so the page functions start without nodes or ticks left
    // from an earlier drawing.
    m_nodeMap = NamedNodes();
    m_wonderTicks.clear();
    m_wonderType = 1;
    MainView* view = MainView::runningMainView();
    if (view) view->setMainBG(kBackground);
    // Has to be set before addTabBar, which picks the highlighted tab from it through
    // selectedMainTab.
    m_pageIndex = pageIndex;
    addTopArt();
    addTabBar();
    addLine(0.5f, kWidth / 2.0f);

    PageFunction draw = &GuildLayer::renderMain;
    for (const PageContent& content : kPageContents) {
        if (content.page == pageIndex) draw = content.draw;
    }
    (this->*draw)();

    setPosition(0.0f, 0.0f);
    if (view) {
        // Comes last, when the rows are all in place and the layer has its final height. Without a
        // main scene the layer is still drawn, but no background or scroll area is set.
        view->resizeScrollView(true, 0.0f);
        engine::Log::print("scrollview size %f",
                           view->getScrollView()->getInnerContainerSize().height);
    }
}

void GuildLayer::addTopArt() {
    engine::Sprite* art = MainView::getTopAniSprite(kTopArtPattern, kTopArtFrames);
    // Anchored at the middle of its lower edge, so x 320 centres the art on the 640 wide page.
    art->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    art->setPosition(kWidth / 2.0f, 0.0f);
    addChildRow(this, art, 0.0f);
}

// Tab ids are page indexes, so the match can be returned directly. A page without a tab of its own
// highlights "My Guild".
int GuildLayer::selectedMainTab() const {
    for (const CommonTab2::Tab& tab : kMainTabs) {
        if (tab.id == m_pageIndex) return tab.id;
    }
    return kPageIndexGuildMain;
}

void GuildLayer::addTabBar() {
    m_tabBar =
        CommonTab2::create(kMainTabs, bindAlive(this, &GuildLayer::clickTab), selectedMainTab());
    m_tabBar->setPosition(0.0f, 0.0f);
    addChildRow(this, m_tabBar, 0.0f);
}

// anchorX and x work as a pair: 0.5 with 320 centres the line on the page, while 0 with 0 would
// start it at the left edge.
void GuildLayer::addLine(float anchorX, float x) {
    engine::Sprite* line = spriteOrPlaceholder(kLineImage);
    line->setAnchorPoint(engine::Vec2(anchorX, 0.0f));
    line->setPosition(x, 0.0f);
    addChildRow(this, line, 0.0f);
}

void GuildLayer::clickTab(int pageIndex) {
    GameData::playEffect(CommonButton::kClickSound);
    MainView* view = MainView::runningMainView();
    if (!view) return;
    // Only the management tab depends on who the player is; the other tabs move on at once.
    if (pageIndex != kPageIndexGuildManage) {
        view->movePage(pageIndex, false, -1, -1);
        return;
    }
    // The leader's check reads the player's own membership, which the user document carries.
    const int myUserId = ClanDocuments::userInt("user_id");
    const auto& clan = jsonMember(GameData::getInstance()->m_userDoc, "g_clan_info");
    const auto& master = jsonMember(clan, "master_user_id");
    // Worked out anew at each click on this tab. A player without a clan record fails the first
    // test, and a missing leader id is ruled out before the comparison, so it cannot match by
    // chance. User 42 with leader 42 passes; with leader 17 the alert follows.
    m_isMaster = clan.IsObject() && !master.IsNull() && getInt(master) == myUserId;
    if (m_isMaster) {
        view->movePage(kPageIndexGuildManage, false, -1, -1);
        return;
    }
    view->alertMessage(VtLangHandler::valueForKey("alert_title_info"),
                       VtLangHandler::valueForKey("guild_leader_only"), {},
                       VtLangHandler::valueForKey("Yes"));
    // The bar selected the tab before it asked.
    m_tabBar->selectTab(selectedMainTab());
}

void GuildLayer::reloadAfterMembershipChange() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    // The handler captures nothing and looks the scene up again, as it may have changed while the
    // request ran. A failed load skips only the refresh of the top bar: the overlay still goes and
    // the hall is still opened.
    GameData::getInstance()->getUserInfo(bindAlive(this, [](bool ok) {
        MainView* view = MainView::runningMainView();
        if (!view) return;
        view->loadingEnd(nullptr);
        if (ok) view->refresh_pTopUserInfoLayer();
        view->movePage(kPageIndexGuildMain, true, -1, -1);
    }));
}

engine::Node* GuildLayer::subjectRow(int userId) const {
    for (const auto& child : getChildren()) {
        // The tag alone is not enough, since another child could carry the same number; the z
        // order marks the child as a subject row. Only direct children are searched, the first
        // match wins, and the layer keeps ownership of the node returned.
        if (child->getTag() == userId && child->getLocalZOrder() == kSubjectRowZOrder) {
            return child.get();
        }
    }
    return nullptr;
}
