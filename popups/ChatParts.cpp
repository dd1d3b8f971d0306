/*
 * Assembles small display parts: an image path from an id, a framed text input and a notice for an
 * empty list. No state is kept between calls, and the caller attaches the returned node.
 */
#include "popups/ChatParts.h"

#include <string>

#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "ui/Common.h"
#include "ui/ScreenParts.h"

namespace {

constexpr engine::Size kNoticeSize{640.0f, 60.0f};
constexpr float kNoticeFontSize = 23.0f;

}  // namespace

std::string ChatParts::portraitImage(int32_t nationId) {
    // As "%02d" writes it, without formatting a text for each of hundreds of cards.
    const char* pad = nationId >= 0 && nationId < 10 ? "0" : "";
    // 4 gives thum_04.png and 12 gives thum_12.png. The parentheses make a std::string first,
    // since two plain character pointers cannot be added.
    return "image/leader/thum_" + (pad + std::to_string(nationId)) + ".png";
}

engine::Scale9Sprite* ChatParts::textBox(engine::Size boxSize, engine::Size fieldSize,
                                         int maxLength, engine::EditBox*& field) {
    engine::Scale9Sprite* box = ScreenParts::inputFrame(boxSize);
    // The edit box goes out through the reference, and the frame becomes its parent below.
    field = engine::EditBox::create(fieldSize, engine::Scale9Sprite::create());
    field->setPosition(Common::getCP(box));
    field->setFontColor(engine::Color3B(0, 0, 0));
    field->setInputMode(engine::EditBox::InputMode::SingleLine);
    field->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    field->setMaxLength(maxLength);
    box->addChild(field);
    return box;
}

engine::Scale9Sprite* ChatParts::emptyNotice() {
    engine::Scale9Sprite* notice = ScreenParts::contentBox(kNoticeSize);
    // The middle anchor on the notice's centre keeps a text of any length centred.
    ScreenParts::text(VtLangHandler::valueForKey("no_message"), kNoticeFontSize,
                      engine::Vec2(0.5f, 0.5f), Common::getCP(notice), notice);
    return notice;
}
