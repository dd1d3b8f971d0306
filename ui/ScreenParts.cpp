/*
 * Builds the boxes, bars and labels of a scrolling screen from a few small steps that call one
 * another. The box functions return their piece without a parent, while label() adds its label to
 * the parent it is given, so a title or message is already inside its box when it is outlined or
 * wrapped. Nothing is kept between calls: each result depends on the arguments, the constants and
 * the pictures found.
 */
#include "ui/ScreenParts.h"

#include <cstdio>

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"
#include "ui/TextLabel.h"

namespace {

constexpr engine::Rect kInputFrameRect{0.0f, 0.0f, 25.0f, 22.0f};
constexpr engine::Rect kInputFrameCentre{12.0f, 10.0f, 1.0f, 2.0f};
constexpr float kBoldWidth = 0.5f;

constexpr const char* kTutorialBoxImage = "image/tutorial/tutorial_box2.png";
constexpr const char* kTutorialLeaderPattern = "image/leader/leader_%02d.png";
constexpr float kTutorialLeaderX = 50.0f;
constexpr float kTutorialLeaderScale = 0.5f;
constexpr float kTutorialTextX = 150.0f;
constexpr int kTutorialTextWidth = 480;
constexpr float kTutorialFontSize = 20.0f;

}  // namespace

// The corners keep 36 units each way, 36 + 568 + 36 = 640 across and 36 + 8 + 36 = 80 down, and
// the parts between them stretch to the size asked for.
engine::Scale9Sprite* ScreenParts::contentBox(engine::Size size) {
    engine::Scale9Sprite* box =
        nineSliceOrPlaceholder(kContentBoxImage, kContentBoxRect, kContentBoxCentre, size);
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return box;
}

engine::Sprite* ScreenParts::sectionBar() {
    engine::Sprite* bar = spriteOrPlaceholder(kSectionBarImage);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return bar;
}

engine::Sprite* ScreenParts::sectionBar(const std::string& title, float fontSize, float x) {
    engine::Sprite* bar = sectionBar();
    // The height is read from the bar itself, so the title stays centred if the picture is
    // replaced by one of another height.
    bold(text(title, fontSize, engine::Vec2(0.0f, 0.5f),
              engine::Vec2(x, bar->getContentSize().height / 2.0f), bar));
    return bar;
}

engine::Scale9Sprite* ScreenParts::inputFrame(engine::Size size) {
    return nineSliceOrPlaceholder(kInputFrameImage, kInputFrameRect, kInputFrameCentre, size);
}

engine::Label* ScreenParts::label(const std::string& text, const std::string& font, float fontSize,
                                  engine::Vec2 anchor, engine::Vec2 position,
                                  engine::Node* parent) {
    engine::Label* label = TextLabel::create(text, font, fontSize);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    if (parent) parent->addChild(label);
    return label;
}

engine::Label* ScreenParts::text(const std::string& text, float fontSize, engine::Vec2 anchor,
                                 engine::Vec2 position, engine::Node* parent) {
    return label(text, textFont(), fontSize, anchor, position, parent);
}

// Returns its argument so that a label can be made and outlined in one expression, as sectionBar()
// does.
engine::Label* ScreenParts::bold(engine::Label* label) {
    CommonLayer::bold(label, kBoldWidth);
    return label;
}

engine::Label* ScreenParts::coloured(engine::Label* label, engine::Color3B colour) {
    if (label) label->setTextColor(engine::Color4B(colour, 255));
    return label;
}

engine::Sprite* ScreenParts::tutorialBox(int nationId, const std::string& message) {
    engine::Sprite* box = spriteOrPlaceholder(kTutorialBoxImage);
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    const float middle = box->getContentSize().height / 2.0f;
    // The pattern pads to two digits: nation 3 gives leader_03.png and nation 12 gives
    // leader_12.png.
    engine::Sprite* leader = spriteOrPlaceholder(numbered(kTutorialLeaderPattern, nationId));
    leader->setScale(kTutorialLeaderScale);
    leader->setPosition(kTutorialLeaderX, middle);
    box->addChild(leader);
    CommonLayer::setDimensions(text(message, kTutorialFontSize, engine::Vec2(0.0f, 0.5f),
                                    engine::Vec2(kTutorialTextX, middle), box),
                               kTutorialTextWidth);
    return box;
}

// The pattern must hold exactly one conversion, and one that takes an int, because snprintf reads
// the argument as the pattern tells it to.
std::string ScreenParts::numbered(const char* pattern, int number) {
    char name[128];
    // The size passed limits the name to 127 characters and the closing zero; a longer one is cut
    // short. The return then copies the buffer into a string before it goes out of scope.
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}
