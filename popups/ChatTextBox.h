#pragma once

#include "engine/Size.h"

namespace engine {
class EditBox;
class Scale9Sprite;
}  // namespace engine

// The text input of the message lists and the world chat.
class ChatTextBox {
public:
    // A text input frame of boxSize holding, at its centre, a single-line edit box of fieldSize
    // with an empty frame, black text, the Done return key and at most maxLength characters.
    // The box's anchor and place are the caller's.
    static engine::Scale9Sprite* create(engine::Size boxSize, engine::Size fieldSize, int maxLength,
                                        engine::EditBox*& field);
};
