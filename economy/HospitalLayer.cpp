/*
 * Builds the page where the player pays bank coins to restore health, and keeps its two figures,
 * bank balance and price, up to date. CoinPageFrame lays out the page from a style table, and the
 * buttons are added below the figures. The price is worked out from the user info whenever it is
 * needed: for the labels, for the choice of buttons and at the tap. A tap on the cure button sends
 * the request under a loading overlay, and the answer removes the overlay and rewrites both labels
 * unless a failure is shown.
 */
#include "economy/HospitalLayer.h"

#include <cmath>
#include <limits>

#include "core/BindAlive.h"
#include "core/VtLangHandler.h"
#include "economy/CoinPageFrame.h"
#include "engine/Label.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/CommonButton.h"

namespace {

constexpr const char* kButtonImageBase = "image/common/btn_03";
constexpr int kCureFontSize = 30;
constexpr int kCureTag = 2;
constexpr int kBankFontSize = 25;
constexpr float kMiddleX = 320.0f;
constexpr float kCureBesideBankX = 420.0f;
constexpr float kBankX = 220.0f;
constexpr float kGapLarge = 30.0f;
constexpr float kRefreshSeconds = 1.0f;

const CoinPageStyle kPageStyle = {
    .topPattern = "image/top/top_medic%02d.jpg",
    .topOnFoot = false,
    .titleKey = "menu_pop_2",
    .titleBold = false,
    .descriptionKey = "hospital_desc",
    .descriptionWidth = 600,
    .descriptionX = 20.0f,
    .descriptionByMiddle = true,
    .figureTitleCentre = {320.0f, 91.0f},
    .figureCentre = {320.0f, 57.0f},
    .figureFontSize = 25.0f,
    .figureBold = true,
    .figureBoxGap = kGapLarge,
};

// Levels up to this one pay as this one.
constexpr int32_t kLeastPriceLevel = 10;
// Multiplied by the missing health and the cube of the level: 100 points missing at level 20 cost
// 100 * 0.005 * 8000 = 4000 coins.
constexpr double kPricePerPoint = 0.005;

int64_t bankCoins() {
    return GameData::getInt64_json(GameData::getInstance()->userInfo(), "bank_coin");
}

}  // namespace

int64_t HospitalLayer::curePrice(int32_t level, int32_t maxHealth, int32_t health) {
    const double l = level <= kLeastPriceLevel ? kLeastPriceLevel : level;
    // Widened before the subtraction, as the difference of two 32-bit values may not fit in 32
    // bits.
    const auto missing = static_cast<double>(static_cast<int64_t>(maxHealth) - health);
    const double price = missing * kPricePerPoint * l * l * l;
    // Beyond the 64-bit range the conversion would be undefined.
    constexpr double kHighest = 9.2233720368547748e18;
    if (price >= kHighest) return std::numeric_limits<int64_t>::max();
    if (price <= -kHighest) return std::numeric_limits<int64_t>::min();
    // The fraction is dropped: one point missing at level 11 gives 6.655 and costs 6.
    return static_cast<int64_t>(price);
}

int64_t HospitalLayer::curePrice() {
    const rapidjson::Value& info = GameData::getInstance()->userInfo();
    return curePrice(GameData::getInt_json(info, "level"),
                     GameData::getInt_json(info, "max_health"),
                     GameData::getInt_json(info, "health"));
}

HospitalLayer* HospitalLayer::create() {
    auto* screen = new HospitalLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool HospitalLayer::initScreen() {
    if (!CoinPageFrame::init(this)) return false;
    renderView();
    return true;
}

void HospitalLayer::renderView() {
    CoinPageFrame::addTopRows(this, kPageStyle);
    m_bankLabel = CoinPageFrame::addFigureBox(this, kPageStyle, "acount_balance", bankCoins());
    m_priceLabel = CoinPageFrame::addFigureBox(this, kPageStyle, "hospital_cost", curePrice());
    addButtons();
    CoinPageFrame::finish(this);
    // Started after the labels are made, because the tick writes to m_priceLabel without a null
    // test.
    schedule(&HospitalLayer::scheduleRenderCoin, kRefreshSeconds);
}

void HospitalLayer::addButtons() {
    m_cureButton =
        CommonButton::create(VtLangHandler::valueForKey("recover"), kButtonImageBase, this,
                             &HospitalLayer::buttonCallback, kCureFontSize, kCureTag);
    if (!m_cureButton) return;
    const float middle = m_cureButton->getContentSize().height / 2.0f;
    m_cureButton->setPosition(kMiddleX, middle);
    CommonLayer::addChildRow(this, m_cureButton, kGapLarge);
    // Decided once, as the page is built.
    if (bankCoins() >= curePrice()) return;
    // With too few coins the two buttons stand side by side, 100 to either side of the middle. A
    // balance equal to the price is enough to keep the cure button alone.
    m_cureButton->setPositionX(kCureBesideBankX);
    m_bankButton = CommonButton::create(
        VtLangHandler::valueForKey("go_bank"), kButtonImageBase,
        [](engine::Ref*) {
            if (MainView* view = MainView::runningMainView()) {
                view->movePage(kPageIndexBank, false, -1, -1);
            }
        },
        kBankFontSize, 0);
    if (!m_bankButton) return;
    m_bankButton->setPosition(kBankX, m_bankButton->getContentSize().height / 2.0f);
    addChild(m_bankButton);
}

void HospitalLayer::buttonCallback(engine::Ref* /*sender*/) {
    // Nothing to pay means nothing to cure: even at the lowest level one missing point costs 5
    // coins, so rounding down cannot make a real cure free.
    if (curePrice() == 0) return;
    // Set before the request, which passes m_cureType on.
    m_cureType = kPayFromBank;
    doRequestCure();
}

void HospitalLayer::doRequestCure() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getHospitalCure(bindAlive(this, &HospitalLayer::doResponseCure),
                                             m_cureType);
}

// The flag is not read; showsFailure decides. The overlay is removed before that test, so it goes
// away on failure too, while the labels then keep their text.
void HospitalLayer::doResponseCure(bool /*ok*/) {
    MainView* view = MainView::runningMainView();
    if (view) {
        view->loadingEnd(nullptr);
        view->refresh_pTopUserInfoLayer();
    }
    if (CoinPageFrame::showsFailure()) return;
    m_bankLabel->setString(CoinPageFrame::coinsText(bankCoins()));
    m_priceLabel->setString(CoinPageFrame::coinsText(curePrice()));
}

// Only the price is redrawn on the tick, following the health in the user info; the balance label
// changes when a cure is answered.
void HospitalLayer::scheduleRenderCoin(float /*dt*/) {
    m_priceLabel->setString(CoinPageFrame::coinsText(curePrice()));
}
