/*
 * Builds a framed input and gives back two nodes: the frame as the result, for the caller to
 * attach, and the edit box inside it through the reference parameter.
 */
#include "popups/ChatTextBox.h"

#include "engine/EditBox.h"
#include "engine/Scale9Sprite.h"
#include "ui/Common.h"
#include "ui/ScreenBoxes.h"

engine::Scale9Sprite* ChatTextBox::create(engine::Size boxSize, engine::Size fieldSize,
                                          int maxLength, engine::EditBox*& field) {
    engine::Scale9Sprite* box = ScreenBoxes::inputFrame(boxSize);
    // Whatever pointer field held before is overwritten.
    field = engine::EditBox::create(fieldSize, engine::Scale9Sprite::create());
    field->setPosition(Common::getCP(box));
    field->setFontColor(engine::Color3B(0, 0, 0));
    field->setInputMode(engine::EditBox::InputMode::SingleLine);
    field->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    field->setMaxLength(maxLength);
    box->addChild(field);
    return box;
}
