/*
 * Builds the backgrounds of clan rows, section titles and chat input, leaving most of the drawing
 * to the shared box and label helpers. Rows are all kRowWidth wide, so callers choose only the
 * height.
 */
#include "clan/ClanBoxes.h"

#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Rect.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "popups/ChatTextBox.h"
#include "ui/Common.h"
#include "ui/ScreenBoxes.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr const char* kOwnRowBoxImage = "image/common/box/box6.png";
constexpr engine::Rect kOwnRowBoxRect{0.0f, 0.0f, 640.0f, 66.0f};
// The middle part leaves 30 units on every side of the 640 x 66 image: 30 + 580 + 30 across and 30
// + 6 + 30 up.
constexpr engine::Rect kOwnRowBoxInsets{30.0f, 30.0f, 580.0f, 6.0f};
constexpr float kRowWidth = 640.0f;
constexpr float kSectionFontSize = 25.0f;
constexpr float kSectionTitleX = 50.0f;

engine::Scale9Sprite* anchoredBox(const char* file, const engine::Rect& rect,
                                  const engine::Rect& insets, float height) {
    engine::Scale9Sprite* box =
        nineSliceOrPlaceholder(file, rect, insets, engine::Size(kRowWidth, height));
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setPosition(0.0f, 0.0f);
    return box;
}

}  // namespace

engine::Scale9Sprite* ClanBoxes::rowBox(float height) {
    return ScreenBoxes::contentBox(engine::Size(kRowWidth, height));
}

engine::Scale9Sprite* ClanBoxes::ownRowBox(float height) {
    return anchoredBox(kOwnRowBoxImage, kOwnRowBoxRect, kOwnRowBoxInsets, height);
}

engine::Sprite* ClanBoxes::sectionBar(const std::string& title, bool centred) {
    if (!centred) return ScreenBoxes::sectionBar(title, kSectionFontSize, kSectionTitleX);
    // The bar is made without a title here, because the label is placed at the bar's own centre,
    // with its anchor in the middle.
    engine::Sprite* bar = ScreenBoxes::sectionBar();
    ScreenLabel::bold(ScreenLabel::text(title, kSectionFontSize, engine::Vec2(0.5f, 0.5f),
                                        Common::getCP(bar), bar));
    return bar;
}

engine::Scale9Sprite* ClanBoxes::textFrame(engine::Size frameSize, engine::Size boxSize,
                                           float fontSize, int maxLength) {
    // create returns the frame and hands back the edit box through this pointer, which is needed
    // to set the font size.
    engine::EditBox* box = nullptr;
    engine::Scale9Sprite* frame = ChatTextBox::create(frameSize, boxSize, maxLength, box);
    box->setFontSize(fontSize);
    return frame;
}
