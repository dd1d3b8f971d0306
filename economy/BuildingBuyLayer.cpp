/*
 * Builds the list of buildings from the stored building document and the player's data, and keeps
 * it in step with purchases and sales. A request puts up the loading overlay, and its answer leads
 * to renderList, which replaces the whole list. A row opens the popup, whose raw answer comes back
 * to responseBuildingBuy. A good answer changes the row's labels and buttons in place through the
 * nodes named after the building's id, then the stored documents, which the reopened popup and the
 * next list read. The labels belong to the list, so their pointers are of use only as long as it
 * stands.
 */
#include "economy/BuildingBuyLayer.h"

#include <vector>

#include "core/AnswerParser.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "economy/BuildingBuyPopupLayer.h"
#include "economy/BuildingRow.h"
#include "economy/StoredRecord.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kResultCodeCoin = 9003;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr float kFontSize = 20.0f;
// The right edge of the header's income, as its label is anchored at the right.
constexpr float kHeaderIncomeX = 600.0f;
constexpr float kLeftX = 20.0f;
// From the left edge at 20 this reaches x 620, leaving 20 free on the right of the 640 wide page
// too.
constexpr int kDescriptionWidth = 600;
// Counted from the caption's width, not from its end: an 80 wide caption runs from 20 to 100 and
// its figure starts at 110, so the visible gap is 10.
constexpr float kFigureGap = 30.0f;
constexpr float kDescriptionGap = 10.0f;
constexpr float kCaptionGap = 5.0f;
constexpr float kRowGap = 10.0f;
int playerLevel() {
    return GameData::getInt_json(GameData::getInstance()->userInfo(), "level");
}

// The dollar sign is written here, so addCommas is told to leave its own out: an income of 1234
// follows the caption as "$1,234", while moneyOf gives "$ 1,234".
std::string headerIncomeText() {
    return VtLangHandler::valueForKey("Income") + ": $" +
           VtCommonUtils::addCommas(
               GameData::getInt64_json(GameData::getInstance()->userInfo(), "income"), false);
}

std::string moneyOf(const char* member) {
    return VtCommonUtils::addCommas(
        GameData::getInt64_json(GameData::getInstance()->userInfo(), member), true);
}

// A label anchored at its left middle with its bottom edge at y 0, ready to be stacked.
engine::Label* rowLabel(const std::string& text) {
    engine::Label* label =
        ScreenLabel::text(text, kFontSize, engine::Vec2(0.0f, 0.5f), engine::Vec2(kLeftX, 0.0f));
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    return label;
}

// Lifts a row by the part of its height that lies below its anchor: 24 high and anchored at 0.5,
// it moves to y 12 and its bottom edge rests on 0. The height must be final by then, so call it
// after the text and its dimensions are set.
void standOnBottom(engine::Node* row) {
    row->setPositionY(row->getContentSize().height * row->getAnchorPoint().y);
}

}  // namespace

BuildingBuyLayer* BuildingBuyLayer::create() {
    auto* screen = new BuildingBuyLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

BuildingBuyLayer::~BuildingBuyLayer() = default;

bool BuildingBuyLayer::initScreen() {
    return initWithColor(engine::Color4B(255, 255, 0, 0), kWidth, 0.0f);
}

void BuildingBuyLayer::requestBuildingList() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getBuildingInfo(bindAlive(this, &BuildingBuyLayer::renderList));
}

// The overlay goes before ok is looked at, so a failed request does not leave it up. A failure
// also returns before removeList, which keeps the former list on the page.
void BuildingBuyLayer::renderList(bool ok) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    if (!ok) return;
    removeList();
    // The list starts with no height and gains it from the rows, so it is attached to the tab only
    // when they are all in and its height can be passed on to the parent.
    m_list = CommonLayer::create(engine::Color4B(0, 0, 255, 0), kWidth, 0.0f);
    addSectionBar();
    addDescription();
    m_income = addFigureRow("Income");
    m_upkeep = addFigureRow("Upkeep");
    m_netIncome = addFigureRow("Net income");
    // The figures are created with empty texts, so this has to follow the section bar and all
    // three figure rows.
    refreshHeader();
    addBuildingRows();

    m_list->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, m_list, 0.0f);
    // The parent's row was measured without the list and has to grow by the same height;
    // removeList takes it off again.
    CommonLayer::resizeLastChildRow(getParent(), m_list->getContentSize().height, 0.0f);
    if (view) view->resizeScrollView(true, 0.0f);
}

void BuildingBuyLayer::renderInit() {
    // Comes first, because it needs m_list and its height to shrink the parent. The label pointers
    // below are cleared because their labels went with the list; refreshHeader then passes over
    // them.
    removeList();
    m_group = kGroup;
    m_nodes = NamedNodes();
    m_headerIncome = nullptr;
    m_income = nullptr;
    m_upkeep = nullptr;
    m_netIncome = nullptr;
    setContentSize(engine::Size(kWidth, 0.0f));
}

void BuildingBuyLayer::clickType(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    m_group = node->getTag();
    renderList(false);
}

void BuildingBuyLayer::removeList() {
    if (!m_list) return;
    // The height is read while the list is still attached, since the removal below may destroy it.
    // It is the counterpart of the growth in renderList, so both must use the same height and gap
    // or the parent's size drifts with each rebuild.
    CommonLayer::resizeLastChildRow(getParent(), -m_list->getContentSize().height, 0.0f);
    CommonLayer::removeChildRow(this, m_list, 0.0f);
    m_list = nullptr;
}

void BuildingBuyLayer::addSectionBar() {
    engine::Sprite* bar =
        ScreenBoxes::sectionBar(VtLangHandler::valueForKey("Building"), kTitleFontSize, kTitleX);
    m_headerIncome = ScreenLabel::bold(ScreenLabel::coloured(
        ScreenLabel::text("", kFontSize, engine::Vec2(1.0f, 0.5f),
                          engine::Vec2(kHeaderIncomeX, bar->getContentSize().height / 2.0f), bar),
        ColorRole::kWin));
    CommonLayer::addChildRow(m_list, bar, 0.0f);
}

void BuildingBuyLayer::addDescription() {
    engine::Label* description = rowLabel(VtLangHandler::valueForKey("building_list_desc"));
    // Wrapping changes the label's height, so it comes before standOnBottom measures it.
    CommonLayer::setDimensions(description, kDescriptionWidth);
    standOnBottom(description);
    CommonLayer::addChildRow(m_list, description, kDescriptionGap);
}

engine::Label* BuildingBuyLayer::addFigureRow(const char* captionKey) {
    engine::Label* caption = rowLabel(VtLangHandler::valueForKey(captionKey) + ": ");
    standOnBottom(caption);
    CommonLayer::addChildRow(m_list, caption, kCaptionGap);
    // The figure takes the caption's y only after addChildRow, so that it follows the place the
    // row was given. It is added as a plain child, not as a row of its own, and so shares the
    // caption's line.
    engine::Label* figure = ScreenLabel::coloured(
        ScreenLabel::label(
            "", kNumberFont, kFontSize, engine::Vec2(0.0f, 0.5f),
            engine::Vec2(caption->getContentSize().width + kFigureGap, caption->getPositionY())),
        ColorRole::kWin);
    figure->setHorizontalAlignment(engine::TextHAlignment::Left);
    m_list->addChild(figure);
    return figure;
}

void BuildingBuyLayer::refreshHeader() {
    if (m_headerIncome) m_headerIncome->setString(headerIncomeText());
    if (m_income) m_income->setString(moneyOf("income"));
    if (m_upkeep) m_upkeep->setString(moneyOf("upkeep"));
    if (m_netIncome) m_netIncome->setString(moneyOf("net_income"));
}

// Sorts the group's records in document order. At level 5, with minimum levels 3, 8, 10 and 12 and
// only the 10 owned, 3 and 10 become rows, 8 is kept as the locked one and 12 is left out. An
// owned building is listed whatever its level. A group that is no object leaves just the header
// and the figures.
void BuildingBuyLayer::addBuildingRows() {
    const int level = playerLevel();
    const rapidjson::Value& group =
        jsonMember(jsonMember(GameData::getInstance()->m_buildingDoc, "building_list"),
                   std::to_string(m_group));
    if (!group.IsObject()) return;
    const rapidjson::Value* locked = nullptr;
    const auto open = bindAlive(this, &BuildingBuyLayer::openPopup);
    std::vector<engine::Node*> rows;
    for (const auto& member : group.GetObject()) {
        const rapidjson::Value& record = member.value;
        const bool owned = GameData::getInt_json(record, "building_count") > 0;
        const bool levelReached = GameData::getInt_json(record, "min_level") <= level;
        // The first such record wins, not the one with the lowest level, so the order within the
        // document matters.
        if (!locked && !levelReached && !owned) {
            // The next building to unlock is announced below the others.
            locked = &record;
        } else if (levelReached || owned) {
            rows.push_back(BuildingRow::create(record, level, m_nodes, open));
        }
    }
    // The pointer leads into m_buildingDoc, which must not change between the loop and this use.
    if (locked && GameData::getInt_json(*locked, "building_id") > 0) {
        rows.push_back(BuildingRow::createLocked(*locked));
    }
    CommonLayer::addChildRows(m_list, rows, kRowGap);
}

// Serves the rows' buttons as well as the reopening after an answer. The popup reads its building
// from m_buildingDoc and is null if it is not there, in which case nothing opens.
void BuildingBuyLayer::openPopup(int mode, const std::string& type, const std::string& id) {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    BuildingBuyPopupLayer* popup = BuildingBuyPopupLayer::create(
        mode, type, id, bindAlive(this, &BuildingBuyLayer::responseBuildingBuy));
    if (!popup) return;
    popup->setPosition(0.0f, 0.0f);
    view->getCanvas()->addChild(popup, MainView::kPopupZOrder);
    // The box starts at scale 0, so without this call the popup would be there but unseen.
    popup->enterAni();
}

// Ends the overlay that the popup's send put up. An unreadable answer or any result code but 0
// returns before a row or a stored document is touched.
void BuildingBuyLayer::responseBuildingBuy(const std::string& answer) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    engine::Log::print("responseBuildingBuy");
    rapidjson::Document parsed;
    if (!AnswerParser::parse(parsed, answer) || !parsed.IsObject()) {
        GameData::alertFailHttpRequest();
        return;
    }
    const int code = GameData::getInt_json(parsed, "result_code");
    // This code alone goes to renderCommonResult; the other non-zero codes show the answer's own
    // result_msg.
    if (code == kResultCodeCoin) {
        if (view) view->renderCommonResult(kResultCodeCoin, "");
        return;
    }
    if (code != 0) {
        if (view) {
            view->alertMessage(VtLangHandler::valueForKey("Error"),
                               GameData::getString_json(parsed, "result_msg"));
        }
        return;
    }
    // A success that names no building changes nothing it could not name.
    const rapidjson::Value& buildings = jsonMember(parsed, "building_info");
    if (!buildings.IsArray() || buildings.Empty() || !buildings[0].IsObject()) {
        GameData::alertFailHttpRequest();
        return;
    }
    engine::Log::print("responseBuildingBuy 1");
    // Refers into parsed, so it can be used only while that document lives.
    const rapidjson::Value& building = buildings[0];
    updateRow(building, playerLevel());
    GameData::getInstance()->mergeUserInfo(parsed);
    if (view) view->refresh_pTopUserInfoLayer();
    // Must come before openPopup, which reads price, count and refund from the stored record; the
    // other way round the new popup would show the figures from before the trade.
    storeBuilding(building);
    openPopup(GameData::getInt_json(parsed, "BuildingBuyPopupType"),
              BuildingRow::typeText(building), BuildingRow::idText(building));
    // Reads the user data, so it has to follow mergeUserInfo.
    refreshHeader();
}

// Each node is looked up by its name prefix and the building's id, and one that is not found is
// skipped. No row is added or removed here; that waits for the next renderList.
void BuildingBuyLayer::updateRow(const rapidjson::Value& building, int level) {
    const std::string id = BuildingRow::idText(building);
    if (auto* price = m_nodes.find<engine::Label>(NamedNodes::nameOf("building_coin_", id))) {
        price->setString(BuildingRow::priceText(building));
        engine::Log::print("responseBuildingBuy 2");
    }
    if (auto* count = m_nodes.find<engine::Label>(NamedNodes::nameOf("building_count_", id))) {
        count->setString(
            VtCommonUtils::addCommas(GameData::getInt_json(building, "building_count"), false));
    }
    if (auto* buy = m_nodes.find<CommonButton>(NamedNodes::nameOf("btn_buy_", id))) {
        buy->setEnabled(BuildingRow::canBuy(building, level));
    }
    if (auto* sell = m_nodes.find<CommonButton>(NamedNodes::nameOf("btn_sell_", id))) {
        sell->setEnabled(BuildingRow::canSell(building));
    }
}

// Type and id are the same two keys by which addBuildingRows and the popup find the record.
void BuildingBuyLayer::storeBuilding(const rapidjson::Value& building) {
    StoredRecord::merge(GameData::getInstance()->m_buildingDoc, "building_list",
                        BuildingRow::typeText(building), BuildingRow::idText(building), building);
}
