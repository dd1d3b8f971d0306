/*
 * Makes the labels of clan rows and places values and icons by the measured width of the text
 * before them. Labels are anchored at their left middle, so an x position is where the text
 * starts.
 */
#include "clan/ClanLabels.h"

#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr float kRowFontSize = 18.0f;
constexpr float kRowTextX = 140.0f;
constexpr int kRowLabelZOrder = 2;

}  // namespace

engine::Label* ClanLabels::textLabel(const std::string& text, float fontSize) {
    // The position is left at zero; the caller places the label.
    return ScreenLabel::text(text, fontSize, engine::Vec2(0.0f, 0.5f), engine::Vec2());
}

engine::Label* ClanLabels::numberLabel(const std::string& text, float fontSize) {
    return ScreenLabel::label(text, kNumberFont, fontSize, engine::Vec2(0.0f, 0.5f),
                              engine::Vec2());
}

std::string ClanLabels::caption(const char* key) {
    return VtLangHandler::valueForKey(key) + ": ";
}

engine::Label* ClanLabels::addCaptionAndValue(engine::Node* row, const char* key,
                                              const std::string& value, bool number, float y) {
    engine::Label* label = textLabel(caption(key), kRowFontSize);
    label->setPosition(kRowTextX, y);
    row->addChild(label, kRowLabelZOrder);
    engine::Label* shown =
        number ? numberLabel(value, kRowFontSize) : textLabel(value, kRowFontSize);
    shown->setColor(ColorRole::kName);
    // The value starts where the caption ends: a caption 60 wide puts it at 140 + 60 = 200.
    shown->setPosition(kRowTextX + label->getContentSize().width, y);
    row->addChild(shown, kRowLabelZOrder);
    return shown;
}

engine::Sprite* ClanLabels::addIconAfter(engine::Label* label, const char* icon, float gap,
                                         float scale) {
    engine::Sprite* sprite = spriteOrPlaceholder(icon);
    sprite->setScale(scale);
    // Coordinates are the label's own: for a label 80 x 20 and a gap of 15 the icon sits at (95,
    // 10). It is measured once, so set the text first.
    sprite->setPosition(label->getContentSize().width + gap, label->getContentSize().height / 2);
    label->addChild(sprite);
    return sprite;
}
