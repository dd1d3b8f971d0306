/*
 * Builds a page as a column of rows: title, description, the player's code, two input rows and a
 * button, after which the main view refits its scroll area. A tap on the button is acted on by its
 * tag alone; the text in the two boxes plays no part in it. Beside the page, the class reports the
 * outcome of an answer already held in the user document, and works out three coin figures. These
 * share one power-of-two helper that keeps its results within 32 bits.
 */
#include "economy/TransferLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kBackground = 2;
constexpr float kTopMargin = 70.0f;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 20.0f;
constexpr float kDescriptionFontSize = 20.0f;
constexpr int kDescriptionWidth = 560;
constexpr float kDescriptionX = 40.0f;
constexpr float kCodeFontSize = 25.0f;
constexpr engine::Size kInputFrameSize{400.0f, 74.0f};
// Leaves 10 units of the 400 x 74 frame free on each side when the box is centred in it.
constexpr engine::Size kEditBoxSize{380.0f, 54.0f};
constexpr float kEditFontSize = 30.0f;
constexpr engine::Vec2 kFramePosition{180.0f, 35.0f};
constexpr float kCodeRowHeight = 70.0f;
constexpr float kCaptionGap = 20.0f;
constexpr const char* kButtonImageBase = "image/common/btn_03";
constexpr int kButtonFontSize = 25;
constexpr float kGap = 20.0f;
constexpr float kGapLarge = 30.0f;

// base x 2^exponent as an int, held at the ends of its range (a double that does not fit an
// int has no int to become).
int32_t powerOfTwoTimes(int64_t exponent, double base) {
    // ldexp takes an int, so the 64-bit exponent is narrowed first. A double overflows from 2^1024
    // and vanishes below 2^-1074, so for the bases used here the clamp changes no result.
    const double value =
        std::ldexp(base, static_cast<int>(std::clamp<int64_t>(exponent, -1100, 1100)));
    // With base 10000, exponent 17 gives 1310720000, which fits; exponent 18 would give 2621440000
    // and is held at 2147483647.
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    // The cast drops the fraction: base 10000 with exponent -5 is 312.5 and returns 312.
    return static_cast<int32_t>(value);
}

constexpr double kTransferUnit = 10000.0;
constexpr double kUpgradeUnit = 4000.0;

}  // namespace

TransferLayer* TransferLayer::create(int /*page*/) {
    auto* screen = new TransferLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen());
}

bool TransferLayer::initScreen() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    renderInit();
    return true;
}

void TransferLayer::renderInit() {
    addTitleRows();
    m_userCodeBox = addCodeRow("AllianceCode", kUserCodeLength, false);
    m_csCodeBox = addCodeRow("CS Code", kCsCodeLength, true);
    addTransferButton();
    CommonLayer::addChildRow(this, nullptr, kGapLarge);
    // Comes last, when every row is in place, so that the scroll view is fitted to the finished
    // page.
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

void TransferLayer::addTitleRows() {
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    CommonLayer::addChildRow(this, nullptr, kTopMargin);
    CommonLayer::addChildRow(
        this,
        ScreenBoxes::sectionBar(VtLangHandler::valueForKey("Data Transfer Request"), kTitleFontSize,
                                kTitleX),
        0.0f);
    engine::Label* description =
        ScreenLabel::text(VtLangHandler::valueForKey("transfer_desc"), kDescriptionFontSize,
                          engine::Vec2(0.0f, 0.0f), engine::Vec2(kDescriptionX, 0.0f));
    // The wrap width is set before the row is added, because wrapping changes the label's height.
    CommonLayer::setDimensions(description, kDescriptionWidth);
    CommonLayer::addChildRow(this, description, kGap);
    const rapidjson::Value& info = GameData::getInstance()->userInfo();
    CommonLayer::addChildRow(this,
                             ScreenLabel::text(VtLangHandler::valueForKey("CS Code") + ": " +
                                                   GameData::getString_json(info, "cs_code"),
                                               kCodeFontSize, engine::Vec2(0.5f, 0.0f),
                                               engine::Vec2(kWidth / 2.0f, 0.0f)),
                             kGap);
}

// Makes one row of fixed size with a caption and a framed box, and returns the box for the caller
// to keep. The hidden argument chooses both the input mode and the masking: false asks for decimal
// input in plain sight, true takes a single line of text shown as a password.
engine::EditBox* TransferLayer::addCodeRow(const char* captionKey, int maxLength, bool hidden) {
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(kWidth, kCodeRowHeight));
    engine::Scale9Sprite* frame = ScreenBoxes::inputFrame(kInputFrameSize);
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    frame->setPosition(kFramePosition);
    engine::EditBox* box = engine::EditBox::create(kEditBoxSize, engine::Scale9Sprite::create());
    box->setInputMode(hidden ? engine::EditBox::InputMode::SingleLine
                             : engine::EditBox::InputMode::Decimal);
    if (hidden) box->setInputFlag(engine::EditBox::InputFlag::Password);
    box->setFontColor(engine::Color3B::BLACK);
    box->setFontSize(kEditFontSize);
    box->setMaxLength(maxLength);
    box->setPosition(Common::getCP(frame));
    frame->addChild(box);
    row->addChild(frame);
    // The caption is anchored at its right edge, x = 180 - 20 = 160, and the frame at its left
    // edge, x = 180. A longer translation therefore grows to the left and cannot run into the
    // frame.
    ScreenLabel::coloured(
        ScreenLabel::text(VtLangHandler::valueForKey(captionKey) + ":", kCodeFontSize,
                          engine::Vec2(1.0f, 0.5f),
                          engine::Vec2(kFramePosition.x - kCaptionGap, kFramePosition.y), row),
        ColorRole::kHint);
    CommonLayer::addChildRow(this, row, kGap);
    return box;
}

void TransferLayer::addTransferButton() {
    CommonButton* button = CommonButton::create(
        VtLangHandler::valueForKey("Transfer"), kButtonImageBase,
        bindAlive(this, &TransferLayer::buttonCallback), kButtonFontSize, kTransferTag);
    // Without a button the page simply goes without this row.
    if (!button) return;
    button->setPosition(kWidth / 2.0f, button->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(this, button, kGapLarge);
}

void TransferLayer::buttonCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // A sender that is null, not a node or tagged otherwise is ignored. The tag is also the page
    // number passed on below, so changing the constant changes where the button leads.
    if (!item || item->getTag() != kTransferTag) return;
    if (MainView* view = MainView::runningMainView()) {
        view->movePage(kTransferTag, false, -1, -1);
    }
}

// The flag is ignored: the outcome is read from result_code in the user document, so the answer
// must be stored there before this runs. Code 0 shows no message; the top bar is refreshed either
// way.
void TransferLayer::doResponseInput(bool /*ok*/) {
    MainView* view = MainView::runningMainView();
    if (!view) return;
    view->loadingEnd(nullptr);
    const rapidjson::Document& user = GameData::getInstance()->m_userDoc;
    const int32_t code = getInt(jsonMember(user, "result_code"));
    if (code != 0) view->renderCommonResult(code, GameData::getString_json(user, "result_msg"));
    view->refresh_pTopUserInfoLayer();
}

// At level 3 with 25000 banked, the room is 8 x 10000 - 25000 = 55000. A bank holding more than
// its limit gives a negative figure, which is not raised to zero.
int32_t TransferLayer::getInputableCoin() {
    const rapidjson::Value& resource =
        jsonMember(GameData::getInstance()->m_userDoc, "g_resource_info");
    // Held within 2^40 first, so that the difference cannot leave 64 bits.
    constexpr int64_t kBound = int64_t{1} << 40;
    const int64_t banked =
        std::clamp<int64_t>(getInt64(jsonMember(resource, "bank_coin")), -kBound, kBound);
    // The limit is already held at 2147483647 before the banked coin is taken off, so from level
    // 18 up the room is measured against that ceiling.
    const int64_t room =
        powerOfTwoTimes(getInt(jsonMember(resource, "bank_level")), kTransferUnit) - banked;
    // The banked amount alone can reach 2^40 here, so the difference is clamped before it is
    // narrowed to 32 bits.
    return static_cast<int32_t>(std::clamp<int64_t>(room, INT32_MIN, INT32_MAX));
}

// Level 5 gives 32 x 10000 = 320000; level 17 is the last below the 32-bit ceiling.
int32_t TransferLayer::getTransferCoinLimit(int32_t n) {
    return powerOfTwoTimes(n, kTransferUnit);
}

// Level 5 gives 32 x 4000 = 128000; level 19, with 2097152000, is the last below the ceiling.
int32_t TransferLayer::getUpgradeCoin(int32_t n) {
    return powerOfTwoTimes(n, kUpgradeUnit);
}
