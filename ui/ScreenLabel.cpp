/*
 * Makes labels that are already anchored, placed and parented: text() only chooses the font and
 * leaves the rest to label(). bold() and coloured() change the label they are given and return the
 * same pointer, so the calls can be nested.
 */
#include "ui/ScreenLabel.h"

#include "engine/Label.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"
#include "ui/TextLabel.h"

namespace {

constexpr float kBoldWidth = 0.5f;

}  // namespace

engine::Label* ScreenLabel::label(const std::string& text, const std::string& font, float fontSize,
                                  engine::Vec2 anchor, engine::Vec2 position,
                                  engine::Node* parent) {
    engine::Label* label = TextLabel::create(text, font, fontSize);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    // Without a parent the caller has to add the returned label itself.
    if (parent) parent->addChild(label);
    return label;
}

engine::Label* ScreenLabel::text(const std::string& text, float fontSize, engine::Vec2 anchor,
                                 engine::Vec2 position, engine::Node* parent) {
    return label(text, textFont(), fontSize, anchor, position, parent);
}

engine::Label* ScreenLabel::bold(engine::Label* label) {
    CommonLayer::bold(label, kBoldWidth);
    return label;
}

engine::Label* ScreenLabel::coloured(engine::Label* label, engine::Color3B colour) {
    // A null label passes straight through; 255 keeps the text opaque.
    if (label) label->setTextColor(engine::Color4B(colour, 255));
    return label;
}
