#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Color4B.h"
#include "engine/LayerColor.h"

namespace engine {
class Label;
class MenuItemSprite;
class Ref;
}  // namespace engine

// Base of the screens the main scene shows, and home of the functions every scrolling screen is
// built with. A screen is a colour layer 640 wide that starts 0 high and grows as its rows are
// stacked, top to bottom.
//
// The row functions work on any container node. After each addChildRow the newest row lies at
// the bottom (at the y its caller gave it, by convention 0 with its anchor at its bottom edge)
// and every older child is raised by the newest row's height plus its gap, so rows read top to
// bottom in the order they were added and each row's gap lies above it. x is the caller's.
class CommonLayer : public engine::LayerColor {
public:
    // A plain screen of the given colour and size; null when the colour layer fails.
    static CommonLayer* create(engine::Color4B colour, float width, float height);

    // Grows container by the row's height plus gap and raises every child by that much, then
    // adds row (null: gap units of empty space) with the z order and position it already has.
    static void addChildRow(engine::Node* container, engine::Node* row, float gap);
    // addChildRow for each row in order (null rows are left out), raising the children once.
    static void addChildRows(engine::Node* container, const std::vector<engine::Node*>& rows,
                             float gap);
    // A row to stack with the gap above it, for lists whose rows lie at different distances.
    struct SpacedRow {
        engine::Node* row;
        float gap;
    };
    // addChildRow for each row in order with its own gap (null rows are left out), raising the
    // children once.
    static void addChildRows(engine::Node* container, const std::vector<SpacedRow>& rows);
    // For a bottom row whose height changed by delta after it was added: grows container by
    // delta (shrinks when negative), raises every child by delta and puts the last child back at
    // y 0. The row is not measured; `extra` is not read.
    static void resizeLastChildRow(engine::Node* container, float delta, float extra = 0.0f);
    // A bottom row that rebuilds itself in place: the parent shrinks by the row's height, rebuild
    // runs, the parent grows by the new height and the row stands at (0, 0) again.
    static void refitBottomRow(engine::Node* row, const std::function<void()>& rebuild);
    // Undoes addChildRow(container, row, gap): shrinks container by the row's height plus gap
    // (never below 0), lowers the children above the row by that much and removes row from its
    // parent with cleanup. gap must be the one the row was added with.
    static void removeChildRow(engine::Node* container, engine::Node* row, float gap);

    // Reserves room for a one-line label wrapped at width: ceil(label width / width) lines with a
    // tenth of slack each. A width of 0 or less is refused and leaves the label as it was.
    static void setDimensions(engine::Label* label, int width);
    // The label that Label::create(text, font, fontSize) followed by setDimensions(label, width)
    // gives, laid out once: a row that fits its name to a width measures it once, not twice.
    static engine::Label* fittedLabel(const std::string& text, const std::string& font,
                                      float fontSize, int width);
    // Outlines the label in its own colour, at full opacity, with the width truncated.
    static void bold(engine::Label* label, float outlineWidth);
    // Pressed look for a button whose pressed image equals its normal one: the pressed image is
    // scaled to 0.95 about the item's centre.
    static void setButtonSmallEffect(engine::MenuItemSprite* item);

    // Before storing the new user object, a node held as the current one is removed from its
    // parent with cleanup: a screen keeps its loading overlay or popup as user object, and
    // replacing it takes that node off the screen.
    void setUserObject(engine::Ref* object) override;

protected:
    CommonLayer() = default;
};
