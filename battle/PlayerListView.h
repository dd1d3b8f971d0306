#pragma once

#include <functional>

#include "ui/CommonLayer.h"

namespace engine {
class LayerColor;
class Node;
}  // namespace engine

// What the battle screen's three player lists share: the container of their cards, below their
// header, replaced at every answer, and the battle screen (their parent) that grows and shrinks
// with it, since a list is the screen's last row. The count of wanted players that an answer
// carries goes to the function its opener handed it (the battle screen shows it on its tab).
class PlayerListView : public CommonLayer {
public:
    using WantedCountCallback = std::function<void(int count)>;

    // Called with the wanted count of each answer that carries one; empty drops the count.
    void setOnWantedCount(WantedCountCallback onWantedCount) {
        m_onWantedCount = std::move(onWantedCount);
    }
    // The container of the cards (before the first answer, of the search bar or trainer card,
    // or null).
    engine::LayerColor* getListContainer() const { return m_container; }

protected:
    static constexpr float kWidth = 640.0f;
    // The space above the container, and between the cards.
    static constexpr float kRowGap = 10.0f;

    PlayerListView() = default;

    bool initView();
    // Takes the container off (the screen shrinks with it) and puts an empty one in its place,
    // not yet shown.
    void renewContainer();
    // Places a card as the n-th from the bottom of the container (counted from 0), and sizes
    // the container for n + 1 cards.
    void placeCard(engine::Node* card, int n);
    // Adds the container as the view's last row, grows the screen by it and fits the scroll
    // view.
    void showContainer();
    // Hands the count to the opener's function.
    void showWantedCount(int count);

    // Owned by the node tree.
    engine::LayerColor* m_container = nullptr;

private:
    WantedCountCallback m_onWantedCount;
};
