#include "economy/HospitalLayer.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/BindAlive.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ScreenParts.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kBackground = 2;
constexpr const char* kTopPattern = "image/top/top_medic%02d.jpg";
constexpr int kTopPictures = 2;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr float kDescriptionFontSize = 20.0f;
constexpr float kDescriptionLineSpacing = 5.0f;
constexpr int kDescriptionWidth = 600;
constexpr float kDescriptionX = 20.0f;
constexpr engine::Size kBoxSize{640.0f, 150.0f};
constexpr engine::Vec2 kBoxTitleCentre{320.0f, 91.0f};
constexpr engine::Vec2 kFigureCentre{320.0f, 57.0f};
constexpr float kFigureFontSize = 25.0f;
constexpr const char* kButtonImageBase = "image/common/btn_03";
constexpr int kCureFontSize = 30;
constexpr int kCureTag = 2;
constexpr int kBankFontSize = 25;
constexpr float kMiddleX = 320.0f;
constexpr float kCureBesideBankX = 420.0f;
constexpr float kBankX = 220.0f;
constexpr float kGap = 20.0f;
constexpr float kGapLarge = 30.0f;
constexpr float kRefreshSeconds = 1.0f;

// Levels up to this one pay as this one.
constexpr int32_t kLeastPriceLevel = 10;
constexpr double kPricePerPoint = 0.005;

int64_t bankCoins() {
    return GameData::getInt64_json(GameData::getInstance()->userInfo(), "bank_coin");
}

std::string coinsText(int64_t coins) {
    return VtCommonUtils::addCommas(coins, true);
}

}  // namespace

int64_t HospitalLayer::curePrice(int32_t level, int32_t maxHealth, int32_t health) {
    const double l = level <= kLeastPriceLevel ? kLeastPriceLevel : level;
    const auto missing = static_cast<double>(static_cast<int64_t>(maxHealth) - health);
    const double price = missing * kPricePerPoint * l * l * l;
    // Beyond the 64-bit range the conversion would be undefined.
    constexpr double kHighest = 9.2233720368547748e18;
    if (price >= kHighest) return std::numeric_limits<int64_t>::max();
    if (price <= -kHighest) return std::numeric_limits<int64_t>::min();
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
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    renderView();
    return true;
}

void HospitalLayer::renderView() {
    addTopRows();
    m_bankLabel = addFigureBox("acount_balance", bankCoins());
    m_priceLabel = addFigureBox("hospital_cost", curePrice());
    addButtons();
    CommonLayer::addChildRow(this, nullptr, kGapLarge);
    schedule(&HospitalLayer::scheduleRenderCoin, kRefreshSeconds);
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

void HospitalLayer::addTopRows() {
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    engine::Sprite* top = MainView::getTopAniSprite(kTopPattern, kTopPictures);
    top->setPosition(kWidth / 2.0f, top->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(this, top, 0.0f);
    engine::Sprite* bar = ScreenParts::sectionBar();
    ScreenParts::text(VtLangHandler::valueForKey("menu_pop_2"), kTitleFontSize,
                      engine::Vec2(0.0f, 0.5f),
                      engine::Vec2(kTitleX, bar->getContentSize().height / 2.0f), bar);
    CommonLayer::addChildRow(this, bar, 0.0f);
    engine::Label* description = engine::Label::create(VtLangHandler::valueForKey("hospital_desc"),
                                                       textFont(), kDescriptionFontSize);
    description->setLineSpacing(kDescriptionLineSpacing);
    CommonLayer::setDimensions(description, kDescriptionWidth);
    description->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    description->setPosition(kDescriptionX, description->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(this, description, kGap);
}

engine::Label* HospitalLayer::addFigureBox(const char* titleKey, int64_t coins) {
    engine::Scale9Sprite* box = ScreenParts::contentBox(kBoxSize);
    ScreenParts::text(VtLangHandler::valueForKey(titleKey), kTitleFontSize,
                      engine::Vec2(0.5f, 0.5f), kBoxTitleCentre, box);
    engine::Label* figure = ScreenParts::bold(
        ScreenParts::coloured(ScreenParts::label(coinsText(coins), kNumberFont, kFigureFontSize,
                                                 engine::Vec2(0.5f, 0.5f), kFigureCentre, box),
                              ScreenParts::kCoinColour));
    CommonLayer::addChildRow(this, box, kGapLarge);
    return figure;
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
    if (curePrice() == 0) return;
    m_cureType = kPayFromBank;
    doRequestCure();
}

void HospitalLayer::doRequestCure() {
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getHospitalCure(bindAlive(this, &HospitalLayer::doResponseCure),
                                             m_cureType);
}

void HospitalLayer::doResponseCure(bool /*ok*/) {
    MainView* view = MainView::runningMainView();
    if (view) {
        view->loadingEnd(nullptr);
        view->refresh_pTopUserInfoLayer();
    }
    const rapidjson::Value& document = GameData::getInstance()->m_userDoc;
    if (const int code = GameData::getInt_json(document, "result_code"); code != 0) {
        if (view) view->renderCommonResult(code, GameData::getString_json(document, "result_msg"));
        return;
    }
    m_bankLabel->setString(coinsText(bankCoins()));
    m_priceLabel->setString(coinsText(curePrice()));
}

void HospitalLayer::scheduleRenderCoin(float /*dt*/) {
    m_priceLabel->setString(coinsText(curePrice()));
}
