/*
 * Keeps a stack of rows consistent by applying each change of height twice, to the container's
 * content size and to the y of the children above it. No layout is stored apart from the nodes:
 * amounts come from a row's current content size, so a row must have its final height when it is
 * added and the same height when it is removed. The label helpers reserve wrapped space by
 * estimating the line count from the width of a single line.
 */
#include "ui/CommonLayer.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/TextMeasurer.h"

using engine::Node;

namespace {

constexpr float kSmallEffectScale = 0.95f;
// Each reserved line gets a tenth of slack.
constexpr double kLineSlack = 1.1;

void raiseChildren(Node* container, float dy) {
    for (const auto& child : container->getChildren())
        child->setPositionY(child->getPositionY() + dy);
}

// The dimensions that fit a one-line label of that size to width.
engine::Size reservedSize(engine::Size oneLine, int width) {
    // Rounds the line count up after dropping the fraction of the width. A label 650.9 wide and 20
    // high, fitted to 300, gives 650 / 300 = 2 plus 1 for the remainder, so 3 lines and a height
    // of 66. The width divides here, so callers must rule out 0 first.
    const int w = static_cast<int>(oneLine.width);
    const int lines = w / width + (w % width != 0 ? 1 : 0);
    const double lineHeight = oneLine.height;
    return {static_cast<float>(width), static_cast<float>(lineHeight * kLineSlack * lines)};
}

void growHeight(Node* container, float dh) {
    engine::Size size = container->getContentSize();
    size.height += dh;
    container->setContentSize(size);
}

}  // namespace

CommonLayer* CommonLayer::create(engine::Color4B colour, float width, float height) {
    auto* layer = new CommonLayer;
    return engine::autoreleaseIfInitialized(layer, layer->initWithColor(colour, width, height));
}

void CommonLayer::addChildRow(Node* container, Node* row, float gap) {
    if (!container) return;
    const float h = (row ? row->getContentSize().height : 0.0f) + gap;
    growHeight(container, h);
    // Must come before addChild, or the new row would be raised along with the older ones.
    raiseChildren(container, h);
    if (row) container->addChild(row, row->getLocalZOrder());
}

void CommonLayer::addChildRows(Node* container, const std::vector<Node*>& rows, float gap) {
    std::vector<SpacedRow> spaced;
    spaced.reserve(rows.size());
    // A null row is skipped together with its gap, whereas addChildRow with a null row still adds
    // the gap as empty space.
    for (Node* row : rows) spaced.push_back({row, gap});
    addChildRows(container, spaced);
}

void CommonLayer::addChildRows(Node* container, const std::vector<SpacedRow>& rows) {
    if (!container) return;
    float total = 0.0f;
    for (const SpacedRow& spaced : rows) {
        if (spaced.row) total += spaced.row->getContentSize().height + spaced.gap;
    }
    growHeight(container, total);
    raiseChildren(container, total);
    // Each row stands as high as the rows after it take, as if they had been added one by one.
    float below = total;
    for (const SpacedRow& spaced : rows) {
        if (!spaced.row) continue;
        // With heights 50 and 30 and gaps of 10, total is 100: older children rise by 100, the
        // first row by 40 and the second by 0.
        below -= spaced.row->getContentSize().height + spaced.gap;
        spaced.row->setPositionY(spaced.row->getPositionY() + below);
        container->addChild(spaced.row, spaced.row->getLocalZOrder());
    }
}

void CommonLayer::resizeLastChildRow(Node* container, float delta, float /*extra*/) {
    if (!container) return;
    growHeight(container, delta);
    raiseChildren(container, delta);
    const auto& children = container->getChildren();
    // The last child was raised with the rest, so it is put back. It is found by its place in the
    // child list, so the resized row must be the last one there.
    if (!children.empty()) children.back()->setPositionY(0.0f);
}

// The row must be its parent's last child and must survive rebuild, as it is measured again
// afterwards. A row going from 80 to 120 high first lowers the others by 80, then raises them by
// 120, a net 40. rebuild is called unchecked and must not be empty.
void CommonLayer::refitBottomRow(Node* row, const std::function<void()>& rebuild) {
    if (!row) return;
    Node* parent = row->getParent();
    resizeLastChildRow(parent, -row->getContentSize().height);
    rebuild();
    resizeLastChildRow(parent, row->getContentSize().height);
    row->setPosition(0.0f, 0.0f);
}

void CommonLayer::removeChildRow(Node* container, Node* row, float gap) {
    if (!container) return;
    const float h = (row ? row->getContentSize().height : 0.0f) + gap;
    const float height = container->getContentSize().height;
    const float shrink = h < height ? h : height;
    // Only children strictly above this y move down, which leaves out the row itself and anything
    // level with it. With a null row, everything above y 0 drops.
    const float threshold = row ? row->getPositionY() : 0.0f;
    if (shrink != 0.0f) {
        growHeight(container, -shrink);
        for (const auto& child : container->getChildren())
            if (child->getPositionY() > threshold)
                child->setPositionY(child->getPositionY() - shrink);
    }
    // Comes last because removal may free the row, whose height and position are needed above.
    if (row) row->removeFromParentAndCleanup(true);
}

// Takes the label's current content size as that of one line, so it belongs before any wrapping; a
// label already several lines high would have its whole height multiplied.
void CommonLayer::setDimensions(engine::Label* label, int width) {
    if (!label) return;
    if (width <= 0) {
        engine::Log::print("CommonLayer::setDimensions: width %d refused", width);
        return;
    }
    label->setDimensions(reservedSize(label->getContentSize(), width));
}

engine::Label* CommonLayer::fittedLabel(const std::string& text, const std::string& font,
                                        float fontSize, int width) {
    // Only one free line of text is measured as the label itself would measure it; anything
    // else is laid out as it stands first.
    if (width <= 0 || text.empty() || text.find('\n') != std::string::npos) {
        // A refused width still yields a label, just unwrapped.
        engine::Label* label = engine::Label::create(text, font, fontSize);
        setDimensions(label, width);
        return label;
    }
    const engine::TextMeasurer& measurer = engine::Label::getTextMeasurer();
    const engine::Size oneLine(measurer.lineWidth(text, font, fontSize),
                               measurer.lineHeight(font, fontSize));
    return engine::Label::create(text, font, fontSize, reservedSize(oneLine, width));
}

// The outline takes the colour the label has at this moment, so set the label's colour first.
void CommonLayer::bold(engine::Label* label, float outlineWidth) {
    if (!label) return;
    label->enableOutline(engine::Color4B(label->getColor(), 255), static_cast<int>(outlineWidth));
}

void CommonLayer::setButtonSmallEffect(engine::MenuItemSprite* item) {
    if (!item || !item->getSelectedImage()) return;
    Node* pressed = item->getSelectedImage();
    const engine::Size size = item->getContentSize();
    pressed->setScale(kSmallEffectScale);
    // With a centred anchor the shrinkage is even: an image 200 wide becomes 190 and draws in by 5
    // on each side.
    pressed->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pressed->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void CommonLayer::setUserObject(engine::Ref* object) {
    // Keep the new object alive while the old node's removal runs its exit handlers.
    engine::RefPtr<engine::Ref> incoming(object);
    // A current object that is not a node is simply replaced. Passing null takes the current node
    // off the screen and puts nothing in its place.
    if (auto* node = dynamic_cast<Node*>(getUserObject())) node->removeFromParentAndCleanup(true);
    LayerColor::setUserObject(object);
}
