#include "social/WantedRewardPopup.h"

#include "core/TextFiller.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kTitleFontSize = 30.0f;
constexpr engine::Rect kInnerSourceRect{0.0f, 0.0f, 640.0f, 40.0f};
constexpr engine::Rect kInnerCentre{40.0f, 17.0f, 560.0f, 6.0f};
constexpr engine::Size kInnerSize{640.0f, 580.0f};
constexpr engine::Vec2 kInnerPosition{0.0f, 120.0f};
constexpr int kInnerZOrder = 2;
constexpr float kCentreX = 320.0f;
constexpr float kRequestLineTop = 550.0f;
constexpr float kRequestLineFontSize = 25.0f;
constexpr float kSelectY = 450.0f;
constexpr float kSelectFontSize = 20.0f;
constexpr float kAmountY = 350.0f;
constexpr float kAmountFontSize = 25.0f;
constexpr const char* kLeftArrowImage = "image/mission/tap_left";
constexpr const char* kRightArrowImage = "image/mission/tap_right";
constexpr float kLeftArrowX = 100.0f;
constexpr float kRightArrowX = 540.0f;
constexpr int kButtonFontSize = 25;
constexpr const char* kRequestImage = "image/common/btn_03";
constexpr float kRequestY = 250.0f;
constexpr engine::Vec2 kDescriptionPosition{50.0f, 150.0f};
constexpr float kDescriptionFontSize = 18.0f;
constexpr int kDescriptionWidth = 540;

// The frame's title at this popup's size.
void sizeTitle(engine::Node* titleBar) {
    for (const auto& child : titleBar->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
            label->setFontSize(kTitleFontSize);
        }
    }
}

}  // namespace

WantedRewardPopup* WantedRewardPopup::create(engine::Size canvasSize, const std::string& targetName,
                                             const std::string& amount, Handler onArrow,
                                             Handler onRequest) {
    auto* popup = new WantedRewardPopup;
    return engine::autoreleaseIfInitialized(
        popup,
        popup->initPopup(canvasSize, targetName, amount, std::move(onArrow), std::move(onRequest)));
}

bool WantedRewardPopup::initPopup(engine::Size canvasSize, const std::string& targetName,
                                  const std::string& amount, Handler onArrow, Handler onRequest) {
    if (!initFrame(canvasSize, kClearCover)) return false;
    sizeTitle(addTitleBar(getBox(), VtLangHandler::valueForKey("WantedReward")));
    engine::Node* inner = addInnerBox();
    engine::Label* request = ScreenLabel::text(
        TextFiller::fill(VtLangHandler::valueForKey("wantd_reward_request"), {targetName}),
        kRequestLineFontSize, engine::Vec2(0.5f, 1.0f), engine::Vec2(kCentreX, kRequestLineTop),
        inner);
    request->setHorizontalAlignment(engine::TextHAlignment::Left);
    ScreenLabel::text(VtLangHandler::valueForKey("wantd_reward_select"), kSelectFontSize,
                      engine::Vec2(0.5f, 0.5f), engine::Vec2(kCentreX, kSelectY), inner);
    addArrows(inner, onArrow);
    m_amountLabel =
        ScreenLabel::coloured(ScreenLabel::bold(ScreenLabel::label(
                                  amount, kNumberFont, kAmountFontSize, engine::Vec2(0.5f, 0.5f),
                                  engine::Vec2(kCentreX, kAmountY), inner)),
                              ColorRole::kWin);
    addRequestButton(inner, std::move(onRequest));
    engine::Label* description = ScreenLabel::text(
        VtLangHandler::valueForKey("wantd_reward_request_desc"), kDescriptionFontSize,
        engine::Vec2(0.0f, 0.5f), kDescriptionPosition, inner);
    description->setHorizontalAlignment(engine::TextHAlignment::Left);
    CommonLayer::setDimensions(description, kDescriptionWidth);
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

engine::Node* WantedRewardPopup::addInnerBox() {
    engine::Scale9Sprite* inner =
        engine::Scale9Sprite::create(kStripImage, kInnerSourceRect, kInnerCentre);
    if (!inner) inner = engine::Scale9Sprite::create();
    inner->setContentSize(kInnerSize);
    inner->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    inner->setPosition(kInnerPosition);
    getBox()->addChild(inner, kInnerZOrder);
    return inner;
}

void WantedRewardPopup::addArrows(engine::Node* inner, const Handler& onArrow) {
    struct Arrow {
        const char* image;
        int tag;
        float x;
    };
    for (const Arrow& arrow : {Arrow{kLeftArrowImage, kLeftArrowTag, kLeftArrowX},
                               Arrow{kRightArrowImage, kRightArrowTag, kRightArrowX}}) {
        CommonButton* button =
            CommonButton::create("", arrow.image, onArrow, kButtonFontSize, arrow.tag);
        if (!button) continue;
        button->setPosition(arrow.x, kAmountY);
        inner->addChild(button);
    }
}

void WantedRewardPopup::addRequestButton(engine::Node* inner, Handler onRequest) {
    CommonButton* button =
        CommonButton::create(VtLangHandler::valueForKey("placing_reward"), kRequestImage,
                             std::move(onRequest), kButtonFontSize, 0);
    if (!button) return;
    button->setPosition(kCentreX, kRequestY);
    button->setUserObject(this);
    inner->addChild(button);
    m_requestButton = button;
}

void WantedRewardPopup::cleanup() {
    if (m_requestButton) m_requestButton->setUserObject(nullptr);
    PopupFrame::cleanup();
}
