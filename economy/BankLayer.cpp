#include "economy/BankLayer.h"

#include <algorithm>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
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
constexpr const char* kTopPattern = "image/top/top_bank%02d.jpg";
constexpr int kTopPictures = 2;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr float kDescriptionFontSize = 20.0f;
constexpr float kDescriptionLineSpacing = 5.0f;
constexpr int kDescriptionWidth = 560;
constexpr float kLeftX = 40.0f;
constexpr engine::Size kBalanceBoxSize{640.0f, 150.0f};
constexpr engine::Vec2 kBalanceTitleCentre{320.0f, 100.0f};
constexpr engine::Vec2 kBalanceCentre{320.0f, 50.0f};
constexpr float kBalanceFontSize = 35.0f;
constexpr const char* kButtonImageBase = "image/common/btn_02";
constexpr int kButtonFontSize = 25;
constexpr float kButtonX = 535.0f;
constexpr engine::Size kInputFrameSize{400.0f, 74.0f};
constexpr engine::Size kEditBoxSize{380.0f, 54.0f};
constexpr float kEditFontSize = 30.0f;
constexpr int kMaxDigits = 100;
constexpr float kHintFontSize = 18.0f;
constexpr float kHintRight = 430.0f;
constexpr const char* kHospitalImage = "image/common/btn_03.png";
constexpr const char* kHospitalPressedImage = "image/common/btn_03_on.png";
constexpr float kHospitalTitleMargin = 15.0f;
constexpr float kGapSmall = 5.0f;
constexpr float kGap = 20.0f;
constexpr float kGapLarge = 30.0f;

int64_t userFigure(const char* name) {
    return GameData::getInt64_json(GameData::getInstance()->userInfo(), name);
}

// Empty, or only blanks.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

BankLayer* BankLayer::create(int /*page*/) {
    auto* screen = new BankLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool BankLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    renderInit();
    return true;
}

void BankLayer::renderInit() {
    addTopRows();
    addBalanceBox();
    m_depositBox = addAmountRow("Deposit", kTagDeposit, userFigure("coin"));
    addHint("input_deposit");
    m_withdrawalBox = addAmountRow("Withdraw", kTagWithdraw, userFigure("bank_coin"));
    addHint("input_withdrawal");
    addHospitalButton();
    CommonLayer::addChildRow(this, nullptr, kGapLarge);
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

void BankLayer::addTopRows() {
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    engine::Sprite* top = MainView::getTopAniSprite(kTopPattern, kTopPictures);
    top->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    top->setPosition(kWidth / 2.0f, 0.0f);
    CommonLayer::addChildRow(this, top, 0.0f);
    CommonLayer::addChildRow(
        this,
        ScreenParts::sectionBar(VtLangHandler::valueForKey("menu_pop_3"), kTitleFontSize, kTitleX),
        0.0f);
    engine::Label* description =
        ScreenParts::text(VtLangHandler::valueForKey("bank_desc"), kDescriptionFontSize,
                          engine::Vec2(0.0f, 0.0f), engine::Vec2(kLeftX, 0.0f));
    description->setLineSpacing(kDescriptionLineSpacing);
    CommonLayer::setDimensions(description, kDescriptionWidth);
    CommonLayer::addChildRow(this, description, kGap);
}

void BankLayer::addBalanceBox() {
    engine::Scale9Sprite* box = ScreenParts::contentBox(kBalanceBoxSize);
    ScreenParts::text(VtLangHandler::valueForKey("Balance:"), kTitleFontSize,
                      engine::Vec2(0.5f, 0.5f), kBalanceTitleCentre, box);
    m_balanceLabel = ScreenParts::coloured(
        ScreenParts::label(VtCommonUtils::addCommas(userFigure("bank_coin"), true), kNumberFont,
                           kBalanceFontSize, engine::Vec2(0.5f, 0.5f), kBalanceCentre, box),
        ScreenParts::kCoinColour);
    CommonLayer::addChildRow(this, box, kGap);
}

engine::EditBox* BankLayer::amountBox(int64_t amount) {
    engine::EditBox* box = engine::EditBox::create(kEditBoxSize, engine::Scale9Sprite::create());
    box->setInputMode(engine::EditBox::InputMode::Decimal);
    box->setFontColor(engine::Color3B::BLACK);
    box->setFontSize(kEditFontSize);
    box->setMaxLength(kMaxDigits);
    box->setTextHorizontalAlignment(engine::TextHAlignment::Right);
    box->setDelegate(this);
    box->setText(std::to_string(amount));
    return box;
}

engine::EditBox* BankLayer::addAmountRow(const char* buttonKey, int tag, int64_t amount) {
    CommonButton* button =
        CommonButton::create(VtLangHandler::valueForKey(buttonKey), kButtonImageBase,
                             bindAlive(this, &BankLayer::buttonCallback), kButtonFontSize, tag);
    const float buttonHeight = button ? button->getContentSize().height : 0.0f;
    const float height = std::max(buttonHeight, kInputFrameSize.height);
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(kWidth, height));
    if (button) {
        button->setPosition(kButtonX, height / 2.0f);
        row->addChild(button);
    }
    engine::Scale9Sprite* frame = ScreenParts::inputFrame(kInputFrameSize);
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    frame->setPosition(kLeftX, height / 2.0f);
    engine::EditBox* box = amountBox(amount);
    box->setPosition(Common::getCP(frame));
    frame->addChild(box);
    row->addChild(frame);
    CommonLayer::addChildRow(this, row, kGapLarge);
    return box;
}

void BankLayer::addHint(const char* key) {
    engine::Label* hint = ScreenParts::coloured(
        ScreenParts::text(VtLangHandler::valueForKey(key), kHintFontSize, engine::Vec2(1.0f, 0.0f),
                          engine::Vec2(kHintRight, 0.0f)),
        ScreenParts::kTimeColour);
    hint->setHorizontalAlignment(engine::TextHAlignment::Right);
    CommonLayer::addChildRow(this, hint, kGapSmall);
}

void BankLayer::addHospitalButton() {
    engine::Button* button = engine::Button::create(kHospitalImage, kHospitalPressedImage);
    if (!button) return;
    button->setZoomScale(0.0f);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    button->setPosition(kWidth / 2.0f, 0.0f);
    button->setTitleFontName(textFont());
    button->setTitleFontSize(kTitleFontSize);
    button->setTitleColor(engine::Color3B::WHITE);
    engine::Label* title = button->getTitleLabel();
    title->setLineBreakWithoutSpace(false);
    title->setDimensions(button->getContentSize().width - kHospitalTitleMargin, 0.0f);
    title->setOverflow(engine::LabelOverflow::Shrink);
    button->setTitleAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    button->setTitleText(VtLangHandler::valueForKey("go_hospital"));
    button->addClickEventListener([](engine::Ref*) {
        if (MainView* view = MainView::runningMainView()) {
            view->movePage(kPageIndexHospital, false, -1, -1);
        }
    });
    CommonLayer::addChildRow(this, button, kGapLarge);
}

void BankLayer::editBoxReturn(engine::EditBox* box) {
    if (!box) return;
    const std::string& text = box->getText();
    if (box == m_depositBox) {
        if (isBlank(text) || leadingInt64(text) < kLeastDeposit) {
            box->setText(std::to_string(kLeastDeposit));
        }
    } else if (box == m_withdrawalBox && isBlank(text)) {
        box->setText(std::to_string(userFigure("bank_coin")));
    }
}

// --- Deposit and withdrawal ---------------------------------------------------------------------

void BankLayer::buttonCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    if (item->getTag() == kTagDeposit) {
        deposit();
    } else if (item->getTag() == kTagWithdraw) {
        withdraw();
    }
}

void BankLayer::deposit() {
    const int64_t amount = leadingInt64(m_depositBox->getText());
    m_depositBox->setText(std::to_string(amount));
    if (amount > userFigure("coin")) {
        if (MainView* view = MainView::runningMainView()) {
            view->loadingEnd(nullptr);
            view->alertMessage(VtLangHandler::valueForKey("alert_title_info"),
                               VtLangHandler::valueForKey("failure_gold_desc"));
        }
        return;
    }
    GameData::getInstance()->getBankDo(bindAlive(this, &BankLayer::doResponseInput), amount);
}

void BankLayer::withdraw() {
    // Never more than is banked, and never below nothing, so the negation cannot overflow.
    const int64_t amount = std::max<int64_t>(
        std::min(leadingInt64(m_withdrawalBox->getText()), userFigure("bank_coin")), 0);
    m_withdrawalBox->setText(std::to_string(amount));
    GameData::getInstance()->getBankDo(bindAlive(this, &BankLayer::doResponseInput), -amount);
}

void BankLayer::doResponseInput(bool /*ok*/) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    const rapidjson::Value& document = GameData::getInstance()->m_userDoc;
    if (const int code = GameData::getInt_json(document, "result_code"); code != 0) {
        if (view) view->renderCommonResult(code, GameData::getString_json(document, "result_msg"));
    } else {
        showFigures();
    }
    if (view) view->refresh_pTopUserInfoLayer();
}

void BankLayer::showFigures() {
    const int64_t banked = userFigure("bank_coin");
    m_balanceLabel->setString(VtCommonUtils::addCommas(banked, true));
    m_depositBox->setText("0");
    m_withdrawalBox->setText(std::to_string(banked));
}
