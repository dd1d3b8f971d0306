/*
 * Builds the bank page and moves coins between the player's purse and the bank. Both amount boxes
 * and the balance are filled from the shared user info, and a button press reads its box, checks
 * the amount and sends one signed request through GameData. The answer returns to
 * doResponseInput(), which ends the loading display and reads the user info again. Since
 * buttonCallback() starts that display before it knows the outcome, each path after it has to end
 * it.
 */
#include "economy/BankLayer.h"

#include <algorithm>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "economy/CoinPageFrame.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kTitleFontSize = 25.0f;
constexpr float kLeftX = 40.0f;
constexpr const char* kButtonImageBase = "image/common/btn_02";
constexpr int kButtonFontSize = 25;
constexpr float kButtonX = 535.0f;
constexpr engine::Size kInputFrameSize{400.0f, 74.0f};
constexpr engine::Size kEditBoxSize{380.0f, 54.0f};
constexpr float kEditFontSize = 30.0f;
constexpr int kMaxDigits = 100;
constexpr float kHintFontSize = 18.0f;
// The right edge of a 380 wide edit box centred in the frame: the frame ends at 40 + 400 = 440,
// and (400 - 380) / 2 leaves 10 inside it.
constexpr float kHintRight = 430.0f;
constexpr const char* kHospitalImage = "image/common/btn_03.png";
constexpr const char* kHospitalPressedImage = "image/common/btn_03_on.png";
constexpr float kHospitalTitleMargin = 15.0f;
constexpr float kGapSmall = 5.0f;
constexpr float kGap = 20.0f;
constexpr float kGapLarge = 30.0f;
constexpr float kWidth = CoinPageFrame::kWidth;

const CoinPageStyle kPageStyle = {
    .topPattern = "image/top/top_bank%02d.jpg",
    .topOnFoot = true,
    .titleKey = "menu_pop_3",
    .titleBold = true,
    .descriptionKey = "bank_desc",
    .descriptionWidth = 560,
    .descriptionX = kLeftX,
    .descriptionByMiddle = false,
    .figureTitleCentre = {320.0f, 100.0f},
    .figureCentre = {320.0f, 50.0f},
    .figureFontSize = 35.0f,
    .figureBold = false,
    .figureBoxGap = kGap,
};

// Reads the user info anew at each call, so a figure follows the latest data; the screen keeps no
// copy of its own.
int64_t userFigure(const char* name) {
    return GameData::getInt64_json(GameData::getInstance()->userInfo(), name);
}

// Empty, or only blanks.
bool isBlank(const std::string& text) {
    // An empty text also gives npos. Only the space counts as blank, so a tab is text.
    return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

BankLayer* BankLayer::create(int /*page*/) {
    auto* screen = new BankLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool BankLayer::initScreen() {
    // Rows are added only to a page whose frame was initialised.
    if (!CoinPageFrame::init(this)) return false;
    renderInit();
    return true;
}

void BankLayer::renderInit() {
    CoinPageFrame::addTopRows(this, kPageStyle);
    m_balanceLabel =
        CoinPageFrame::addFigureBox(this, kPageStyle, "Balance:", userFigure("bank_coin"));
    // Each box starts with the whole amount that can be moved: the coins in hand here, the banked
    // coins for the withdrawal.
    m_depositBox = addAmountRow("Deposit", kTagDeposit, userFigure("coin"));
    addHint("input_deposit");
    m_withdrawalBox = addAmountRow("Withdraw", kTagWithdraw, userFigure("bank_coin"));
    addHint("input_withdrawal");
    addHospitalButton();
    // Comes after the last row, so a new row belongs above this call.
    CoinPageFrame::finish(this);
}

engine::EditBox* BankLayer::amountBox(int64_t amount) {
    // The sprite has no image because the visible frame is a separate node, which addAmountRow()
    // puts behind the box.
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
    // Without a button the row still gets its input frame, and its height is then max(0, 74) = 74.
    const float buttonHeight = button ? button->getContentSize().height : 0.0f;
    const float height = std::max(buttonHeight, kInputFrameSize.height);
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(kWidth, height));
    if (button) {
        button->setPosition(kButtonX, height / 2.0f);
        row->addChild(button);
    }
    engine::Scale9Sprite* frame = ScreenBoxes::inputFrame(kInputFrameSize);
    // Anchored at the middle of its left edge, the frame stays vertically centred in the row even
    // when the button is the taller of the two.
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
    engine::Label* hint = ScreenLabel::coloured(
        ScreenLabel::text(VtLangHandler::valueForKey(key), kHintFontSize, engine::Vec2(1.0f, 0.0f),
                          engine::Vec2(kHintRight, 0.0f)),
        ColorRole::kHint);
    // Keeps the lines of a hint that wraps flush with the right edge it is anchored to.
    hint->setHorizontalAlignment(engine::TextHAlignment::Right);
    CommonLayer::addChildRow(this, hint, kGapSmall);
}

void BankLayer::addHospitalButton() {
    engine::Button* button = engine::Button::create(kHospitalImage, kHospitalPressedImage);
    // The page does without this row when the button cannot be created.
    if (!button) return;
    button->setZoomScale(0.0f);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    button->setPosition(kWidth / 2.0f, 0.0f);
    button->setTitleFontName(textFont());
    button->setTitleFontSize(kTitleFontSize);
    button->setTitleColor(engine::Color3B::WHITE);
    engine::Label* title = button->getTitleLabel();
    title->setLineBreakWithoutSpace(false);
    // The width comes from the button's own size, so another image changes the room for the title;
    // a translation too long for it shrinks.
    title->setDimensions(button->getContentSize().width - kHospitalTitleMargin, 0.0f);
    title->setOverflow(engine::LabelOverflow::Shrink);
    button->setTitleAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    button->setTitleText(VtLangHandler::valueForKey("go_hospital"));
    // Captures nothing and looks the main view up at the click, so it holds no pointer that could
    // go stale.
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
    // A deposit is raised to kLeastDeposit when it is blank or too small. A withdrawal is only
    // filled in when blank, with the whole balance; a figure above the balance stays visible until
    // withdraw() cuts it down.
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
    // Checked before the loading display starts, because a sender without a tag leads to no
    // request that would end it.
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
    // Writes back the number that was read, so the player sees the amount that is compared and
    // sent.
    m_depositBox->setText(std::to_string(amount));
    if (amount > userFigure("coin")) {
        if (MainView* view = MainView::runningMainView()) {
            // No request goes out on this path, so no answer will end the loading display; it is
            // ended here, before the message appears.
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
    // The sign gives the direction, positive for a deposit and negative for a withdrawal. With 500
    // banked, typing 800 shows 500 and sends -500.
    GameData::getInstance()->getBankDo(bindAlive(this, &BankLayer::doResponseInput), -amount);
}

// Serves both directions. The argument is ignored: showsFailure() decides whether the figures are
// renewed, and after a failure the boxes keep the amounts as they were sent.
void BankLayer::doResponseInput(bool /*ok*/) {
    MainView* view = MainView::runningMainView();
    if (view) view->loadingEnd(nullptr);
    if (!CoinPageFrame::showsFailure()) showFigures();
    // Runs after a failure as well, so the top bar is brought up to date either way.
    if (view) view->refresh_pTopUserInfoLayer();
}

void BankLayer::showFigures() {
    const int64_t banked = userFigure("bank_coin");
    m_balanceLabel->setString(CoinPageFrame::coinsText(banked));
    // Goes to 0 instead of the coins in hand, unlike the first display, while the withdrawal box
    // again offers the whole balance.
    m_depositBox->setText("0");
    m_withdrawalBox->setText(std::to_string(banked));
}
