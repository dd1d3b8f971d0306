/*
 * Keeps a list's cards in one container and the parent screen's height in step with it. An answer
 * is shown by calling renewContainer, then placeCard for each card, then showContainer, which adds
 * to the screen what the next renewContainer takes off again.
 */
#include "battle/PlayerListView.h"

#include "battle/OpponentCard.h"
#include "engine/LayerColor.h"
#include "scenes/MainView.h"

namespace {

// A card with the space above it, and the lowest card's distance from the container's bottom.
constexpr float kCardPitch = OpponentCard::kHeight + 10.0f;
constexpr float kCardBottom = 10.0f;

}  // namespace

bool PlayerListView::initView() {
    return initWithColor(engine::Color4B(255, 255, 0, 0), kWidth, 0.0f);
}

void PlayerListView::renewContainer() {
    if (m_container) {
        // The height has to be read and taken off the screen while the old container still exists.
        CommonLayer::resizeLastChildRow(getParent(),
                                        -(m_container->getContentSize().height + kRowGap));
        CommonLayer::removeChildRow(this, m_container, kRowGap);
    }
    m_container = engine::LayerColor::create(engine::Color4B(0, 0, 255, 0), kWidth, 0.0f);
}

// Card 2 sits at y 440 and makes the container 645 high, flush with the card's top. The last call
// decides the height, so the highest n comes last.
void PlayerListView::placeCard(engine::Node* card, int n) {
    card->setPosition(0.0f, kCardPitch * static_cast<float>(n) + kCardBottom);
    m_container->addChild(card);
    m_container->setContentSize(engine::Size(kWidth, kCardPitch * static_cast<float>(n + 1)));
}

void PlayerListView::showContainer() {
    CommonLayer::addChildRow(this, m_container, kRowGap);
    CommonLayer::resizeLastChildRow(getParent(), m_container->getContentSize().height + kRowGap);
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

void PlayerListView::showWantedCount(int count) {
    if (m_onWantedCount) m_onWantedCount(count);
}
