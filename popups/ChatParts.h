#pragma once

#include <cstdint>
#include <string>

#include "engine/Size.h"

namespace engine {
class EditBox;
class Scale9Sprite;
}  // namespace engine

// The parts the message lists and the world chat share, beside the screens' common ones
// (ui/ScreenParts).
class ChatParts {
public:
    // The portrait of a nation's leader on a news card or chat line:
    // "image/leader/thum_%02d.png" of the nation.
    static std::string portraitImage(int32_t nationId);
    // A text input frame of boxSize holding, at its centre, a single-line edit box of fieldSize
    // with an empty frame, black text, the Done return key and at most maxLength characters.
    // The box's anchor and place are the caller's.
    static engine::Scale9Sprite* textBox(engine::Size boxSize, engine::Size fieldSize,
                                         int maxLength, engine::EditBox*& field);
    // The localised "no_message" on a 640 x 60 content box.
    static engine::Scale9Sprite* emptyNotice();
};
