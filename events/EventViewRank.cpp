// The live view's tabs: the tab switch, the rank tab with its team or clan selector and its pages
// of joined players, and the one answer handler of the join_users and chat requests.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/AnswerParser.h"
#include "core/GameData.h"
#include "core/TextFiller.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "events/EventRecords.h"
#include "events/EventViewLayer.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/GroupMenu.h"
#include "ui/NamePattern.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

// The gap is passed both when a row goes in and when the tab layer is taken out again, so the two
// calls in selectTabRender must keep using the same value.
constexpr float kRowGap = 10.0f;
constexpr float kPagingStrip = 93.0f;
constexpr int kPageButtonZ = 1;
constexpr engine::Vec2 kPrevPosition{90.0f, 46.0f};
constexpr engine::Vec2 kNextPosition{550.0f, 46.0f};
constexpr const char* kPageButtonImage = "image/common/btn_07";
// The team selector: four buttons, 160 apart.
constexpr engine::Size kTeamMenuSize{640.0f, 97.0f};
constexpr const char* kTeamButton = "image/team_battle/btn_tb%d.png";
constexpr const char* kTeamButtonOn = "image/team_battle/btn_tb%d_on.png";
// The clan selector: up to twenty clans, four a row of 80.
constexpr int kMaxClanButtons = 20;
constexpr int kClansPerRow = 4;
constexpr float kClanRowHeight = 80.0f;
constexpr const char* kClanButton = "image/team_battle/btn_gw%d.png";
constexpr const char* kClanButtonOn = "image/team_battle/btn_gw_on.png";
constexpr const char* kClanLogo = "image/symbol/symbol_%02d.png";
// A joined player's row.
constexpr float kRowHeight = 150.0f;
constexpr float kRowTextX = 140.0f;
constexpr float kRowTextSize = 18.0f;
constexpr const char* kLeaderPicture = "image/leader/thum_%02d.png";

// Callers test the result for null before using it, so the tabs still work without a running main
// view.
MainView* mainView() {
    return MainView::runningMainView();
}

// Columns 0 to 3 give x 80, 240, 400 and 560, which spreads four columns of 160 over the 640 of
// kTeamMenuSize.
float columnX(int column) {
    return 80.0f + 160.0f * static_cast<float>(column);
}

// A rank number as the 32-bit integer a "%d" takes.
int rankNumber(int64_t rank) {
    // The clamp comes before the cast, so a rank beyond 32 bits shows as the nearest limit instead
    // of wrapping to an unrelated number.
    return static_cast<int>(std::clamp<int64_t>(rank, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

// Hands the same label back, so that it can wrap a create call inside an expression.
engine::Label* blackOutlined(engine::Label* label) {
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    return label;
}

}  // namespace

// --- Switching ----------------------------------------------------------------------------------

void EventViewLayer::clickTab(int tabId) {
    m_rankPage = 1;
    // Set before a request goes out, because responseBattleTab and selectTabRender pick what to
    // store and draw from this member when the answer arrives.
    m_tabIndex = tabId;
    if (tabId == kTabChat) {
        // A player without a record has no chat: the content of the tab before stays.
        const rapidjson::Value* record = EventRecords::ownRecord(getKind());
        // Returns before loadingStart: without a request there would be no answer to reach
        // loadingEnd.
        if (!record) return;
        if (MainView* view = mainView()) view->loadingStart(true);
        // The message is empty when the tab is opened, while onSubmit stops at an empty line and
        // so sends just typed text.
        sendChat(*record, "");
        return;
    }
    // The reward tab is drawn at once from the common document, so it needs neither a request nor
    // the loading display.
    if (tabId == kTabReward) {
        selectTabRender();
        return;
    }
    sendRankRequest();
}

// Serves both selectors. m_selectedTeam becomes a team number with the team selector and a clan_id
// with the clan selector, the values under which the buttons were added to their menu.
void EventViewLayer::clickTeam(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    m_selectedTeam = button->getTag();
    // Another team has its own list, perhaps a shorter one, so paging starts over.
    m_rankPage = 1;
    sendRankRequest();
}

void EventViewLayer::movePage(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender with kPrevTag steps back and any other steps forward. There is no range check here:
    // the page stays within bounds because addPageButtons shows a button only where its page
    // exists.
    m_rankPage += button && button->getTag() == kPrevTag ? -1 : 1;
    sendRankRequest();
}

// m_rankPage and m_selectedTeam must be set before this call, since requestJoinUsers, which the
// event's own view supplies, may read them for the request.
void EventViewLayer::sendRankRequest() {
    if (MainView* view = mainView()) view->loadingStart(true);
    requestJoinUsers();
}

// Loading ends first, so that a failed answer closes it too. A good answer is kept in m_tabDoc, on
// the rank tab also copied on to the common document, and then the tab is redrawn.
void EventViewLayer::responseBattleTab(const std::string& answer) {
    if (MainView* view = mainView()) view->loadingEnd(nullptr);
    // Parsing goes into a local document, so a broken answer leaves m_tabDoc and the drawn tab as
    // they were.
    rapidjson::Document parsed;
    if (!AnswerParser::parse(parsed, answer)) {
        GameData::alertFailHttpRequest();
        return;
    }
    m_tabDoc.Swap(parsed);
    // Storing must come before the redraw, because renderRank reads the count and the rows from
    // the common document and not from m_tabDoc.
    if (m_tabIndex == kTabRank) storeJoinUsers();
    selectTabRender();
}

// Only the rank tab's answers move on into m_commonDoc, and only into members it holds.
void EventViewLayer::storeJoinUsers() {
    rapidjson::Document& common = EventRecords::commonDocument();
    const rapidjson::Value& count = jsonMember(m_tabDoc, "battle_join_users_count");
    // An answer without a count leaves the stored one in place.
    if (!count.IsNull()) {
        EventRecords::writeNumber(common, "battle_join_users_count", getInt(count));
    }
    const rapidjson::Value& rows = jsonMember(m_tabDoc, "battle_join_users");
    if (!rows.IsArray() || !common.IsObject()) return;
    auto stored = common.FindMember("battle_join_users");
    if (stored == common.MemberEnd()) return;
    engine::Log::print("mergeDocument battle_join_users");
    GameData::getInstance()->mergeDocument(stored->value, rows, common);
}

// Rebuilds the whole tab: the old layer is removed, a new one of height 0 is filled by one render
// method, and only then does it become a row of the view. The scroll view is resized last, when
// the new content is in place.
void EventViewLayer::selectTabRender() {
    removeChildRow(this, m_tabLayer, kRowGap);
    m_tabLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0),
                                            static_cast<float>(Common::kDesignWidth), 0.0f);
    switch (m_tabIndex) {
        case kTabChat:
            renderChat();
            break;
        case kTabReward:
            renderReward();
            break;
        // Tab ids other than chat and reward draw the rank tab, matching clickTab, which sends the
        // rank request for them.
        default:
            renderRank();
            break;
    }
    addChildRow(this, m_tabLayer, kRowGap);
    if (MainView* view = mainView()) {
        view->resizeScrollView(true, 0.0f);
        if (m_style.scrollsToTopAfterRebuild) view->initScrollViewPositionY(0);
    }
}

// --- The rank tab -------------------------------------------------------------------------------

void EventViewLayer::renderRank() {
    if (m_style.selector == EventViewStyle::Selector::kTeams) addTeamSelector();
    if (m_style.selector == EventViewStyle::Selector::kClans) addClanSelector();
    const int count =
        EventRecords::number(EventRecords::commonDocument(), "battle_join_users_count");
    addRankHeader(count);
    addRankRows(count);
    // Rounds up by the remainder: with 20 rows a page, 41 players would make 2 + 1 = 3 pages and
    // 40 would make 2. Adding to the count before dividing could overflow for a huge count, which
    // this form cannot.
    const int pages = count < 1 ? 0
                                : count / EventRecords::kRowsPerPage +
                                      (count % EventRecords::kRowsPerPage > 0 ? 1 : 0);
    addPageButtons(pages);
}

void EventViewLayer::addTeamSelector() {
    GroupMenu* menu = GroupMenu::create(this, &EventViewLayer::clickTeam);
    menu->setContentSize(kTeamMenuSize);
    menu->setPosition(0.0f, 0.0f);
    for (int team = 1; team <= EventRecords::kTeamCount; ++team) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            NamePattern::numbered(kTeamButton, team), NamePattern::numbered(kTeamButtonOn, team));
        // A missing picture drops just that button. The others keep their places, because x comes
        // from the team number and not from how many buttons were added.
        if (!item) continue;
        item->setPosition(columnX(team - 1), kTeamMenuSize.height / 2.0f);
        menu->addChoice(item, team);
    }
    // Runs after the loop, when the button of the selected team is already in the menu.
    menu->renderSelectAnimation(m_selectedTeam);
    addChildRow(m_tabLayer, menu, kRowGap);
}

void EventViewLayer::addClanSelector() {
    const rapidjson::Value& clans =
        EventRecords::list(EventRecords::commonDocument(), "clan_war_ranking");
    const int shown = std::min<int>(static_cast<int>(clans.Size()), kMaxClanButtons);
    GroupMenu* menu = GroupMenu::create(this, &EventViewLayer::clickTeam);
    // Rounds the rows up: 5 clans give (5 + 3) / 4 = 2 rows and a height of 160, while no clans
    // give 0 rows and a height of 0.
    const float height =
        static_cast<float>((shown + kClansPerRow - 1) / kClansPerRow) * kClanRowHeight;
    menu->setContentSize(engine::Size(static_cast<float>(Common::kDesignWidth), height));
    menu->setPosition(0.0f, 0.0f);
    for (int i = 0; i < shown; ++i) {
        const rapidjson::Value& clan = clans[static_cast<rapidjson::SizeType>(i)];
        // Clan 6, counted from 0, falls in column 2 of row 1. The button picture follows the
        // column, so its numbers 1 to 4 repeat in each row.
        const int column = i % kClansPerRow;
        const int row = i / kClansPerRow;
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            NamePattern::numbered(kClanButton, column + 1), kClanButtonOn);
        if (!item) continue;
        // Rows run downwards from the top of the menu: at height 160 the first is at y 140 and the
        // second at y 60.
        item->setPosition(columnX(column), height - 20.0f - kClanRowHeight * row);
        const float middle = item->getContentSize().height / 2.0f;
        // A clan whose logo picture cannot be created still gets its button, with name and points.
        if (engine::Sprite* logo = engine::Sprite::create(
                NamePattern::numbered(kClanLogo, EventRecords::number(clan, "clan_logo")))) {
            logo->setScale(0.4f);
            logo->setPosition(30.0f, middle);
            item->addChild(logo);
        }
        engine::Label* name =
            blackOutlined(engine::Label::create(GameData::getString_json(clan, "clan_name"),
                                                textFont(), 20.0f, engine::Size(120.0f, 0.0f)));
        name->setLineSpacing(-4.0f);
        name->setHorizontalAlignment(engine::TextHAlignment::Left);
        name->setPosition(114.0f, middle);
        item->addChild(name);
        engine::Label* points = blackOutlined(engine::Label::create(
            "(" + std::to_string(EventRecords::number(clan, "clan_point")) + ")", textFont(), 18.0f,
            engine::Size(140.0f, 0.0f)));
        points->setHorizontalAlignment(engine::TextHAlignment::Left);
        points->setPosition(124.0f, middle - 25.0f);
        item->addChild(points);
        menu->addChoice(item, EventRecords::number(clan, "clan_id"));
    }
    menu->renderSelectAnimation(m_selectedTeam);
    addChildRow(m_tabLayer, menu, kRowGap);
}

void EventViewLayer::addRankHeader(int count) {
    engine::Sprite* header = ScreenBoxes::sectionBar();
    ScreenLabel::bold(ScreenLabel::text(
        TextFiller::fill(VtLangHandler::valueForKey(getKind().joinRankKey), {count}), 20.0f,
        engine::Vec2(0.0f, 0.5f), engine::Vec2(50.0f, header->getContentSize().height / 2.0f),
        header));
    addChildRow(m_tabLayer, header, kRowGap);
}

void EventViewLayer::addRankRows(int count) {
    const rapidjson::Value& rows =
        EventRecords::list(EventRecords::commonDocument(), "battle_join_users");
    // The count is tested as well as the list, so a count of 0 hides rows that are still stored
    // from an earlier answer.
    if (count < 1 || rows.Empty()) return;
    const int size = static_cast<int>(rows.Size());
    // Counts the ranked rows of this page; rankTextOf raises it through its reference parameter.
    int ranked = 0;
    for (int n = 0; n < size; ++n) {
        // With three rows and lastRowFirst the order is 2, 1, 0. The index remains the row's place
        // in the stored list, whichever way the list is drawn.
        const int index = m_style.lastRowFirst ? size - 1 - n : n;
        const rapidjson::Value& row = rows[static_cast<rapidjson::SizeType>(index)];
        addRankRow(row, rankTextOf(row, index, ranked));
    }
}

// The rank of a row with points: the n-th ranked row of the page, or the row's own place.
std::string EventViewLayer::rankTextOf(const rapidjson::Value& row, int index, int& ranked) const {
    // Leaves before the counter is raised, so a row without points takes no rank away from the
    // rows after it.
    if (EventRecords::number(row, "point") < 1) return m_style.unrankedText;
    // The first rank of the page: page 1 gives 1, and with 20 rows a page, page 3 would give 60 -
    // 19 = 41. The product is taken in 64 bits so that a large page number cannot overflow.
    const int64_t first = static_cast<int64_t>(m_rankPage) * EventRecords::kRowsPerPage -
                          (EventRecords::kRowsPerPage - 1);
    // For points 50, 0, 30 on page 1, ranking by position gives the third row rank 3, since the
    // row without points keeps its place; the counter below gives it rank 2.
    if (m_style.ranksByPosition) return TextFiller::fill("Rank %d", {rankNumber(first + index)});
    return TextFiller::fill(VtLangHandler::valueForKey("Rank"), {rankNumber(first + ranked++)});
}

void EventViewLayer::addRankRow(const rapidjson::Value& row, const std::string& rankText) {
    engine::Scale9Sprite* box =
        ScreenBoxes::contentBox(engine::Size(static_cast<float>(Common::kDesignWidth), kRowHeight));
    const int nationId = EventRecords::number(row, "nation_id");
    engine::Sprite* leader = spriteOrPlaceholder(NamePattern::numbered(kLeaderPicture, nationId));
    leader->setPosition(75.0f, kRowHeight - 75.0f);
    box->addChild(leader);
    const engine::Vec2 left(0.0f, 0.5f);
    engine::Label* rank =
        ScreenLabel::coloured(ScreenLabel::text(rankText, kRowTextSize, left,
                                                engine::Vec2(kRowTextX, kRowHeight - 45.0f)),
                              ColorRole::kName);
    engine::Label* name = ScreenLabel::coloured(
        ScreenLabel::text(GameData::getString_json(row, "user_name"), kRowTextSize, left,
                          engine::Vec2(kRowTextX, kRowHeight - 75.0f)),
        ColorRole::kName);
    if (m_style.outlinesRowNames) {
        CommonLayer::bold(rank, 1.0f);
        CommonLayer::bold(name, 1.0f);
    }
    box->addChild(rank, 2);
    box->addChild(name, 2);
    ScreenLabel::bold(ScreenLabel::text(VtLangHandler::valueForKey("Lv.") + " " +
                                            std::to_string(EventRecords::number(row, "level")) +
                                            " " + GameData::getNationName(nationId),
                                        kRowTextSize, left,
                                        engine::Vec2(kRowTextX, kRowHeight - 105.0f), box));
    // Anchored at its right edge, so the points end at x 600 however many digits they have.
    ScreenLabel::bold(ScreenLabel::label(
        VtCommonUtils::addCommas(EventRecords::number(row, "point"), false), kNumberFont,
        kRowTextSize, engine::Vec2(1.0f, 0.5f), engine::Vec2(600.0f, kRowHeight / 2.0f), box));
    addChildRow(m_tabLayer, box, kRowGap);
}

void EventViewLayer::addPageButtons(int pages) {
    // One page needs no strip. With 0 pages the strip is still added, but on page 1 neither button
    // qualifies.
    if (pages == 1) return;
    // Reserves an empty strip of 93 in which the buttons sit at y 46, about half its height.
    // renderRank calls this method last, which makes the strip the final row.
    addChildRow(m_tabLayer, nullptr, kPagingStrip);
    struct PageButton {
        const char* key;
        int tag;
        engine::Vec2 position;
        bool shown;
    };
    // Of three pages, the first shows Next, the second both and the third Prev. These two
    // conditions keep movePage between 1 and the last page.
    const PageButton buttons[] = {
        {"Prev", kPrevTag, kPrevPosition, m_rankPage >= 2},
        {"Next", kNextTag, kNextPosition, pages > m_rankPage},
    };
    for (const PageButton& page : buttons) {
        if (!page.shown) continue;
        CommonButton* button =
            CommonButton::create(VtLangHandler::valueForKey(page.key), kPageButtonImage, this,
                                 &EventViewLayer::movePage, 25, page.tag);
        if (!button) continue;
        button->setPosition(page.position);
        m_tabLayer->addChild(button, kPageButtonZ, page.tag);
    }
}
