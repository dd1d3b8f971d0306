/*
 * Puts the shop screen together in display order and fills its list from the shop document in
 * GameData. The screen starts with no height, and init adds the header, tab bar, separator and
 * section bar through addChildRow before selectIndex adds the list. That order matters, because
 * selectIndex writes into the title that addSectionBar creates. A tap on the tab comes back to
 * selectIndex, and a purchase in a row comes back to refreshCashLabel, so the cash shown follows
 * the user info.
 */
#include "economy/ShopLayer.h"

#include <array>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "core/VtLibHandler.h"
#include "economy/ShopItemRow.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kBackground = 2;
constexpr const char* kHeaderPattern = "image/top/top_shop%02d.jpg";
constexpr int kHeaderPictures = 2;
constexpr const char* kSeparatorImage = "image/common/back_bg_line1.png";
constexpr const char* kCashIcon = "image/common/icon_cash.png";
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr float kCashIconX = 450.0f;
constexpr float kCashX = 490.0f;
constexpr float kCashFontSize = 23.0f;
constexpr float kSectionGap = 10.0f;
constexpr float kRowGap = 10.0f;
constexpr float kBoxMargin = 10.0f;
constexpr float kListMargin = 20.0f;
constexpr float kRateFontSize = 20.0f;
constexpr float kRateX = 100.0f;
constexpr float kGradeGap = 10.0f;
constexpr int32_t kKoreanDevice = 7;
constexpr int kHiddenOnKoreanDevices = 31;

// The unit boxes and the grades of their odds, highest first; the odds are the same for all.
struct UnitBox {
    int itemId;
    std::array<int, 3> grades;
};
constexpr std::array<UnitBox, 3> kUnitBoxes = {{{3, {7, 6, 5}}, {4, {9, 8, 7}}, {5, {11, 10, 9}}}};
// Matched by position with the grades of a box: item 3 lists grade 7 at 3%, grade 6 at 17% and
// grade 5 at 80%, together 100%. A change to one array needs the same change in the other.
constexpr std::array<int, 3> kOdds = {3, 17, 80};

// Points into the constant table, so the result stays valid. Null means an ordinary item, whose
// row gets no odds lines.
const UnitBox* unitBoxOf(int itemId) {
    for (const UnitBox& box : kUnitBoxes) {
        if (box.itemId == itemId) return &box;
    }
    return nullptr;
}

std::string cashText() {
    return VtCommonUtils::addCommas(
        GameData::getInt64_json(jsonMember(GameData::getInstance()->m_userDoc, "g_user_info"),
                                "cash"),
        false);
}

}  // namespace

ShopLayer* ShopLayer::create(int page) {
    auto* screen = new ShopLayer;
    // Set before init, which hands m_page to the tab bar and to selectIndex.
    screen->m_page = page;
    return engine::autoreleaseIfInitialized(screen, screen->init());
}

ShopLayer::~ShopLayer() = default;

bool ShopLayer::init() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    addHeader();
    addTabBar();
    addSeparator();
    addSectionBar();
    selectIndex(m_page);
    return true;
}

void ShopLayer::addHeader() {
    engine::Sprite* header = MainView::getTopAniSprite(kHeaderPattern, kHeaderPictures);
    header->setPosition(kWidth / 2.0f, header->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(this, header, 0.0f);
}

void ShopLayer::addTabBar() {
    m_tabBar =
        CommonTab2::create(VtLangHandler::valueForKey("Item"), std::to_string(kPageIndexShopItem),
                           bindAlive(this,
                                     [this](int page) {
                                         GameData::playEffect(CommonButton::kClickSound);
                                         selectIndex(page);
                                     }),
                           m_page);
    // m_tabBar then stays null, and selectIndex checks for that before using it.
    if (!m_tabBar) return;
    m_tabBar->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, m_tabBar, 0.0f);
}

void ShopLayer::addSeparator() {
    engine::Sprite* line = spriteOrPlaceholder(kSeparatorImage);
    line->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    line->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, line, 0.0f);
}

void ShopLayer::addSectionBar() {
    engine::Sprite* bar = ScreenBoxes::sectionBar();
    const float middle = bar->getContentSize().height / 2.0f;
    // Created empty; selectIndex fills in the text when it shows the list.
    m_sectionTitle = ScreenLabel::bold(ScreenLabel::text(
        "", kTitleFontSize, engine::Vec2(0.0f, 0.5f), engine::Vec2(kTitleX, middle), bar));
    engine::Sprite* icon = spriteOrPlaceholder(kCashIcon);
    icon->setPosition(kCashIconX, middle);
    bar->addChild(icon);
    m_cashLabel = ScreenLabel::bold(ScreenLabel::coloured(
        ScreenLabel::label(cashText(), kNumberFont, kCashFontSize, engine::Vec2(0.0f, 0.5f),
                           engine::Vec2(kCashX, middle), bar),
        ColorRole::kCaption));
    m_cashLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
    CommonLayer::addChildRow(this, bar, kSectionGap);
}

// The list is attached only when it is missing or is not a child of this screen, so a second tap
// on the tab does not add it twice. For another page number the list and m_page stay as they are.
void ShopLayer::selectIndex(int page) {
    if (m_tabBar) m_tabBar->selectTab(page);
    if (page == kPageIndexShopItem && (!m_itemList || m_itemList->getParent() != this)) {
        m_sectionTitle->setString(VtLangHandler::valueForKey("Item List"));
        // m_itemList holds its own reference, so a list that was taken off the screen is attached
        // again and not rebuilt.
        if (!m_itemList) setItemImage();
        m_itemList->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        m_itemList->setPosition(0.0f, 0.0f);
        CommonLayer::addChildRow(this, m_itemList.get(), 0.0f);
        m_page = page;
    }
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

void ShopLayer::refreshCashLabel() {
    if (m_cashLabel) m_cashLabel->setString(cashText());
}

// Without a shop_data array the list is still created, with no rows, so selectIndex can use
// m_itemList without a null check.
void ShopLayer::setItemImage() {
    m_itemList = CommonLayer::create(engine::Color4B(255, 255, 255, 0), 0.0f, 0.0f);
    const rapidjson::Value& items = jsonMember(GameData::getInstance()->m_shopDoc, "shop_data");
    if (items.IsArray()) {
        const bool koreanDevice = VtLibHandler::getDeviceLanguage() == kKoreanDevice;
        for (rapidjson::SizeType index = 0; index < items.Size(); ++index) {
            const int itemId = GameData::getInt_json(items[index], "item_id");
            // Skipping an entry does not shift the later ones: each row receives its index in the
            // document, not its place on the screen.
            if (itemId == kHiddenOnKoreanDevices && koreanDevice) continue;
            addItemRow(index, itemId);
        }
    }
    // Passes no child, just the margin of 20 that ends the list.
    CommonLayer::addChildRow(m_itemList.get(), nullptr, kListMargin);
}

// The odds lines go into the row before the row goes into the list, so the list receives the row
// at its full height. A row that could not be created is left out and the others follow.
void ShopLayer::addItemRow(unsigned index, int itemId) {
    ShopItemRow* row = ShopItemRow::create(index, bindAlive(this, &ShopLayer::refreshCashLabel));
    if (!row) return;
    row->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    if (const UnitBox* box = unitBoxOf(itemId)) {
        for (size_t i = 0; i < kOdds.size(); ++i) renderLottoRate(row, kOdds[i], box->grades[i]);
        CommonLayer::addChildRow(row, nullptr, kBoxMargin);
    }
    CommonLayer::addChildRow(m_itemList.get(), row, kRowGap);
}

// The percentage is anchored at its right middle and ends at x 100. The grade name is a child of
// that label and starts 10 past its width, which is x 110 in the row whether the text is "3%" or
// "80%", so the names line up.
void ShopLayer::renderLottoRate(engine::Node* row, int rate, int grade) {
    engine::Label* line = ScreenLabel::bold(ScreenLabel::text(
        std::to_string(rate) + "%", kRateFontSize, engine::Vec2(1.0f, 0.5f), engine::Vec2()));
    line->setHorizontalAlignment(engine::TextHAlignment::Right);
    line->setPosition(kRateX, line->getContentSize().height / 2.0f);
    engine::Label* name = ScreenLabel::bold(ScreenLabel::coloured(
        ScreenLabel::text(VtLangHandler::valueForKey("grade_name_" + std::to_string(grade)),
                          kRateFontSize, engine::Vec2(0.0f, 0.5f),
                          engine::Vec2(line->getContentSize().width + kGradeGap,
                                       line->getContentSize().height / 2.0f),
                          line),
        GameData::getGradeColor(grade)));
    name->setHorizontalAlignment(engine::TextHAlignment::Left);
    CommonLayer::addChildRow(row, line, 0.0f);
}
