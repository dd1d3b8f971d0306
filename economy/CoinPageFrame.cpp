/*
 * Stacks the shared rows of a coin page through CommonLayer::addChildRow and takes what differs
 * between pages from a CoinPageStyle. A page calls init first, then addTopRows, then addFigureBox
 * for its figures, and finish last, because the rows follow one another in the order added and the
 * scroll view is fitted to the height they reach. The page can keep the label addFigureBox returns
 * and rewrite it with coinsText when an answer brings new coins. No state is kept here, and the
 * steps that need the running main scene are skipped when there is none.
 */
#include "economy/CoinPageFrame.h"

#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr int kBackground = 2;
constexpr int kTopPictures = 2;
constexpr float kTitleFontSize = 25.0f;
constexpr float kTitleX = 50.0f;
constexpr float kDescriptionFontSize = 20.0f;
constexpr float kDescriptionLineSpacing = 5.0f;
constexpr engine::Size kFigureBoxSize{640.0f, 150.0f};
constexpr float kGap = 20.0f;
constexpr float kGapLarge = 30.0f;

void addTop(CommonLayer* page, const CoinPageStyle& style) {
    engine::Sprite* top = MainView::getTopAniSprite(style.topPattern, kTopPictures);
    // Both branches put the picture's lower edge at y 0: a centred picture 200 high stands at y
    // 100. They differ in the anchor point the sprite keeps.
    if (style.topOnFoot) {
        top->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        top->setPosition(CoinPageFrame::kWidth / 2.0f, 0.0f);
    } else {
        top->setPosition(CoinPageFrame::kWidth / 2.0f, top->getContentSize().height / 2.0f);
    }
    CommonLayer::addChildRow(page, top, 0.0f);
}

void addTitleBar(CommonLayer* page, const CoinPageStyle& style) {
    const std::string title = VtLangHandler::valueForKey(style.titleKey);
    engine::Sprite* bar = nullptr;
    // The bold form leaves placing the text to sectionBar; the plain form makes an empty bar and
    // sets the text at half the bar's own height.
    if (style.titleBold) {
        bar = ScreenBoxes::sectionBar(title, kTitleFontSize, kTitleX);
    } else {
        bar = ScreenBoxes::sectionBar();
        ScreenLabel::text(title, kTitleFontSize, engine::Vec2(0.0f, 0.5f),
                          engine::Vec2(kTitleX, bar->getContentSize().height / 2.0f), bar);
    }
    CommonLayer::addChildRow(page, bar, 0.0f);
}

void addDescription(CommonLayer* page, const CoinPageStyle& style) {
    const std::string text = VtLangHandler::valueForKey(style.descriptionKey);
    engine::Label* description = nullptr;
    // Placed by its middle, the label needs its final height, so line spacing and width are set
    // before the height is read: text that wraps to 70 high goes to y 35. Read earlier, the height
    // would be that of the unwrapped text. A label standing on its foot stays at y 0 whatever its
    // height.
    if (style.descriptionByMiddle) {
        description = engine::Label::create(text, textFont(), kDescriptionFontSize);
        description->setLineSpacing(kDescriptionLineSpacing);
        CommonLayer::setDimensions(description, style.descriptionWidth);
        description->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        description->setPosition(style.descriptionX, description->getContentSize().height / 2.0f);
    } else {
        description = ScreenLabel::text(text, kDescriptionFontSize, engine::Vec2(0.0f, 0.0f),
                                        engine::Vec2(style.descriptionX, 0.0f));
        description->setLineSpacing(kDescriptionLineSpacing);
        CommonLayer::setDimensions(description, style.descriptionWidth);
    }
    CommonLayer::addChildRow(page, description, kGap);
}

}  // namespace

bool CoinPageFrame::init(CommonLayer* page) {
    // The height starts at 0, so the finished page is as tall as the rows and gaps put into it.
    return page->initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f);
}

void CoinPageFrame::addTopRows(CommonLayer* page, const CoinPageStyle& style) {
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    addTop(page, style);
    addTitleBar(page, style);
    addDescription(page, style);
}

engine::Label* CoinPageFrame::addFigureBox(CommonLayer* page, const CoinPageStyle& style,
                                           const char* titleKey, int64_t coins) {
    engine::Scale9Sprite* box = ScreenBoxes::contentBox(kFigureBoxSize);
    ScreenLabel::text(VtLangHandler::valueForKey(titleKey), kTitleFontSize,
                      engine::Vec2(0.5f, 0.5f), style.figureTitleCentre, box);
    engine::Label* figure = ScreenLabel::coloured(
        ScreenLabel::label(coinsText(coins), kNumberFont, style.figureFontSize,
                           engine::Vec2(0.5f, 0.5f), style.figureCentre, box),
        ColorRole::kCoin);
    if (style.figureBold) ScreenLabel::bold(figure);
    // The label is a child of the box, so it moves with the row and is valid only as long as the
    // box is.
    CommonLayer::addChildRow(page, box, style.figureBoxGap);
    return figure;
}

void CoinPageFrame::finish(CommonLayer* page) {
    // A row without a node adds just the gap. It has to come before the scroll view is fitted, or
    // the margin would be left out of the scrolled height.
    CommonLayer::addChildRow(page, nullptr, kGapLarge);
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

// With 1234567 this gives "$ 1,234,567". A page that updates a figure should use it too, so the
// text keeps the form the box was built with.
std::string CoinPageFrame::coinsText(int64_t coins) {
    return VtCommonUtils::addCommas(coins, true);
}

// True means failure, so a page stops there and leaves its figures as they were. The result does
// not depend on a main scene: without one the message is dropped but the answer still counts as
// failed.
bool CoinPageFrame::showsFailure() {
    const rapidjson::Value& document = GameData::getInstance()->m_userDoc;
    const int code = GameData::getInt_json(document, "result_code");
    if (code == 0) return false;
    if (MainView* view = MainView::runningMainView()) {
        view->renderCommonResult(code, GameData::getString_json(document, "result_msg"));
    }
    return true;
}
