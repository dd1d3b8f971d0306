/*
 * Gives unfinished screens a centred caption row, stacked through CommonLayer, and passes their
 * background number on to the main scene.
 */
#include "scenes/StandInCaption.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "scenes/MainView.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"

engine::Label* StandInCaption::addTo(engine::Node* screen, const std::string& text) {
    if (!screen) return nullptr;
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(static_cast<float>(Common::kDesignWidth), kRowHeight));
    // Taking 40 off the design width leaves a margin of 20 on each side of the centred caption.
    engine::Label* caption = engine::Label::create(text, textFont(), kFontSize,
                                                   engine::Size(Common::kDesignWidth - 40.0f, 0.0f),
                                                   engine::TextHAlignment::Center);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caption->setPosition(Common::kDesignWidth * 0.5f, kRowHeight * 0.5f);
    row->addChild(caption);
    CommonLayer::addChildRow(screen, row, 0.0f);
    return caption;
}

void StandInCaption::showBackground(int number) {
    // With no main scene running the request is dropped, not kept for later.
    if (MainView* mainView = MainView::runningMainView()) mainView->setMainBG(number);
}
