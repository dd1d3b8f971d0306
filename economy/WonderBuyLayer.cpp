/*
 * Shows one group of wonders under a summary of builders and keeps the rows moving. A request
 * raises the loading overlay; its answer removes the old list, builds a new one from the shop and
 * wonder documents, and starts a tick that runs every second. Building the rows also counts the
 * busy builders, so the count labels are made empty and filled in afterwards. The rows' nodes are
 * shared through m_nodes, while m_tickNodes remembers those the tick has found and holds good for
 * one build of the list only.
 */
#include "economy/WonderBuyLayer.h"

#include <vector>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "economy/WonderRow.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr float kFontSize = 20.0f;
constexpr float kSummaryX = 590.0f;
constexpr float kLeftX = 20.0f;
constexpr int kDescriptionWidth = 600;
constexpr float kCountGap = 30.0f;
constexpr float kDescriptionGap = 10.0f;
constexpr float kCountRowGap = 5.0f;
constexpr float kSectionGap = 20.0f;
constexpr float kRowGap = 10.0f;
constexpr float kTickSeconds = 1.0f;
int32_t playerLevel() {
    return GameData::getInt_json(jsonMember(GameData::getInstance()->m_userDoc, "g_user_info"),
                                 "level");
}

engine::Label* rowLabel(const std::string& text) {
    engine::Label* label =
        ScreenLabel::text(text, kFontSize, engine::Vec2(0.0f, 0.5f), engine::Vec2(kLeftX, 0.0f));
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    // The label is anchored at its middle, so half its height puts its bottom edge at y = 0.
    label->setPositionY(label->getContentSize().height / 2.0f);
    return label;
}

}  // namespace

WonderBuyLayer* WonderBuyLayer::create() {
    auto* tab = new WonderBuyLayer;
    return engine::autoreleaseIfInitialized(tab, tab->initScreen());
}

WonderBuyLayer::~WonderBuyLayer() = default;

bool WonderBuyLayer::initScreen() {
    return initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f);
}

void WonderBuyLayer::requestWonderList() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getWonderInfo(bindAlive(this, &WonderBuyLayer::renderList));
}

void WonderBuyLayer::renderList(bool ok) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    // A failed request leaves the list already on screen, and its tick, as they were.
    if (!ok) return;
    // Must run while m_list still points to the old list, whose height is needed to shrink the
    // parent's row.
    removeList();
    // The new rows put new nodes under the names the tick found.
    m_tickNodes.clear();
    m_list = CommonLayer::create(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f);
    // Sets the busy count back to 0, so it has to come before addWonderRows, which adds to it.
    countBuilders();
    addHeader();
    addDescription();
    m_busyLabel = addCountRow("Builders at Working", engine::Color3B::RED);
    m_totalLabel = addCountRow("Total Builders", ColorRole::kWin);
    addWonderRows();
    // Only now is the busy count complete, since addWonderRows has visited every record.
    showBuilders();

    // Scheduling again only renews the interval.
    schedule(&WonderBuyLayer::scheduleWonderTimer, kTickSeconds);
    m_list->setPosition(0.0f, 0.0f);
    // The list goes in after its own rows, when its height is final. The sizes are then passed
    // outwards: this layer, the parent's row, the scroll view.
    CommonLayer::addChildRow(this, m_list, 0.0f);
    CommonLayer::resizeLastChildRow(getParent(), m_list->getContentSize().height, 0.0f);
    if (view) view->resizeScrollView(true, 0.0f);
}

void WonderBuyLayer::removeList() {
    if (!m_list) return;
    CommonLayer::removeChildRow(getParent(), nullptr, m_list->getContentSize().height);
    setPosition(0.0f, 0.0f);
    CommonLayer::removeChildRow(this, m_list, 0.0f);
    // Cleared so that another call returns at once instead of using the removed list.
    m_list = nullptr;
}

// Assumes one builder until the shop data says otherwise. The first entry for the builder item
// decides: an item_count of 3 makes the total 3, while a shop without that entry leaves it at 1.
void WonderBuyLayer::countBuilders() {
    m_totalBuilders = 1;
    m_busyBuilders = 0;
    const rapidjson::Value& items = jsonMember(GameData::getInstance()->m_shopDoc, "shop_data");
    if (!items.IsArray()) return;
    for (const rapidjson::Value& item : items.GetArray()) {
        if (GameData::getInt_json(item, "item_id") == kBuilderItemId) {
            m_totalBuilders = GameData::getInt_json(item, "item_count");
            return;
        }
    }
}

void WonderBuyLayer::addHeader() {
    engine::Sprite* bar =
        ScreenBoxes::sectionBar(VtLangHandler::valueForKey("Wonder"), kTitleFontSize, kTitleX);
    m_summary = ScreenLabel::bold(ScreenLabel::coloured(
        ScreenLabel::text("", kFontSize, engine::Vec2(1.0f, 0.5f),
                          engine::Vec2(kSummaryX, bar->getContentSize().height / 2.0f), bar),
        ColorRole::kWin));
    CommonLayer::addChildRow(m_list, bar, 0.0f);
}

void WonderBuyLayer::addDescription() {
    engine::Label* description = rowLabel(VtLangHandler::valueForKey("wonder_list_desc"));
    CommonLayer::setDimensions(description, kDescriptionWidth);
    // Repeated because wrapping at 600 changes the height that rowLabel had used for the position.
    description->setPositionY(description->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(m_list, description, kDescriptionGap);
}

engine::Label* WonderBuyLayer::addCountRow(const char* captionKey, engine::Color3B colour) {
    engine::Label* caption = rowLabel(VtLangHandler::valueForKey(captionKey) + ": ");
    CommonLayer::addChildRow(m_list, caption, kCountRowGap);
    // The count is a plain child of the list, not a row of its own. It takes its height from the
    // caption, which must therefore already be in its row.
    engine::Label* count = ScreenLabel::coloured(
        ScreenLabel::text("", kFontSize, engine::Vec2(0.0f, 0.5f),
                          engine::Vec2(kLeftX + caption->getContentSize().width + kCountGap,
                                       caption->getPositionY()),
                          m_list),
        colour);
    count->setHorizontalAlignment(engine::TextHAlignment::Left);
    return count;
}

// The document keys its groups by text, so group 1 is looked up as "1". Callers test the result
// with IsObject before they go through it.
const rapidjson::Value& WonderBuyLayer::shownGroup() const {
    return jsonMember(jsonMember(GameData::getInstance()->m_wonderDoc, "wonder_list"),
                      std::to_string(m_group));
}

void WonderBuyLayer::addWonderRows() {
    const rapidjson::Value& group = shownGroup();
    if (!group.IsObject()) return;
    const int32_t level = playerLevel();
    const auto onAction = bindAlive(this, &WonderBuyLayer::clickBuy);
    std::vector<CommonLayer::SpacedRow> rows;
    for (const auto& member : group.GetObject()) {
        const rapidjson::Value& record = member.value;
        // Not every wonder id has a section header; where one exists, it goes in directly before
        // that wonder's row.
        if (engine::Node* header =
                WonderRow::createSectionHeader(GameData::getInt_json(record, "wonder_id"))) {
            rows.push_back({header, kSectionGap});
        }
        // The row is handed m_nodes so that the tick, and the redraw after an answer, can find its
        // nodes later.
        rows.push_back({WonderRow::create(record, level, m_nodes, onAction), kRowGap});
        // Each wonder under construction occupies one builder.
        if (GameData::getInt_json(record, "is_progress") == 1) ++m_busyBuilders;
    }
    CommonLayer::addChildRows(m_list, rows);
}

// The free builders are worked out, not stored: with 3 in total and 1 busy the summary ends in "2
// / 3". The labels are null until the first list has been built, hence the checks.
void WonderBuyLayer::showBuilders() {
    if (m_summary) {
        m_summary->setString(VtLangHandler::valueForKey("Builder") + " : " +
                             std::to_string(m_totalBuilders - m_busyBuilders) + " / " +
                             std::to_string(m_totalBuilders));
    }
    if (m_busyLabel) m_busyLabel->setString(std::to_string(m_busyBuilders));
    if (m_totalLabel) m_totalLabel->setString(std::to_string(m_totalBuilders));
}

// Reads the stored records afresh each second, so a wonder changed by an answer ticks on with its
// new state without the list being rebuilt.
void WonderBuyLayer::scheduleWonderTimer(float) {
    const rapidjson::Value& group = shownGroup();
    if (!group.IsObject()) return;
    for (const auto& member : group.GetObject())
        WonderRow::tick(m_nodes, m_tickNodes, member.value);
}
