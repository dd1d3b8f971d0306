/*
 * Creates opaque coloured labels and places existing ones by their left middle, returning the
 * label so that calls can be chained.
 */
#include "ui/TextLabel.h"

#include "engine/Label.h"

engine::Label* TextLabel::create(const std::string& text, const std::string& font, float size,
                                 engine::Color3B colour) {
    engine::Label* label = engine::Label::create(text, font, size);
    label->setTextColor(engine::Color4B(colour, 255));
    return label;
}

// Changes the anchor too, so (x, y) is where the text begins.
engine::Label* TextLabel::leftMiddle(engine::Label* label, float x, float y) {
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(x, y);
    return label;
}
