/*
 * Builds the framed pieces of a scrolling screen and returns each without a parent, so the caller
 * places and adds it. Each box or bar starts from a helper that supplies a placeholder when the
 * picture is missing, which is why the results are used untested. Titles and messages become
 * children of their box through ScreenLabel, at positions measured inside it, and so move with it.
 */
#include "ui/ScreenBoxes.h"

#include <string>

#include "engine/KeptPicture.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/Common.h"
#include "ui/CommonLayer.h"
#include "ui/NamePattern.h"
#include "ui/ScreenLabel.h"

namespace {

constexpr engine::Rect kInputFrameRect{0.0f, 0.0f, 25.0f, 22.0f};
// Borders of 12 at the sides and 10 above and below keep their size: 12 + 1 + 12 = 25 and 10 + 2 +
// 10 = 22.
constexpr engine::Rect kInputFrameCentre{12.0f, 10.0f, 1.0f, 2.0f};

// The pictures' names as strings made once for the run: a list passes one for each of its
// hundreds of cards, and a name of this length would be a string made for every call. The
// pictures of every card and title are looked up once.
engine::KeptPicture kContentBox(ScreenBoxes::kContentBoxImage);
engine::KeptPicture kSectionBar(ScreenBoxes::kSectionBarImage);
const std::string kInputFrame = ScreenBoxes::kInputFrameImage;
const std::string kTutorialBoxImage = "image/tutorial/tutorial_box2.png";
constexpr const char* kTutorialLeaderPattern = "image/leader/leader_%02d.png";
constexpr float kTutorialLeaderX = 50.0f;
constexpr float kTutorialLeaderScale = 0.5f;
constexpr float kTutorialTextX = 150.0f;
constexpr int kTutorialTextWidth = 480;
constexpr float kTutorialFontSize = 20.0f;

}  // namespace

engine::Scale9Sprite* ScreenBoxes::contentBox(engine::Size size) {
    engine::Scale9Sprite* box =
        nineSliceOrPlaceholder(kContentBox, kContentBoxRect, kContentBoxCentre, size);
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return box;
}

// Hands out the very object contentBox() draws from, so both share one lookup; it lives for the
// whole run and stays owned here.
engine::KeptPicture& ScreenBoxes::contentBoxPicture() {
    return kContentBox;
}

engine::Sprite* ScreenBoxes::sectionBar() {
    engine::Sprite* bar = spriteOrPlaceholder(kSectionBar);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return bar;
}

engine::Sprite* ScreenBoxes::sectionBar(const std::string& title, float fontSize, float x) {
    engine::Sprite* bar = sectionBar();
    // text() has already added the label to the bar when bold() gets it; on a bar 40 high the
    // title's middle sits at y 20.
    ScreenLabel::bold(ScreenLabel::text(title, fontSize, engine::Vec2(0.0f, 0.5f),
                                        engine::Vec2(x, bar->getContentSize().height / 2.0f), bar));
    return bar;
}

engine::Scale9Sprite* ScreenBoxes::inputFrame(engine::Size size) {
    return nineSliceOrPlaceholder(kInputFrame, kInputFrameRect, kInputFrameCentre, size);
}

engine::Sprite* ScreenBoxes::tutorialBox(int nationId, const std::string& message) {
    engine::Sprite* box = spriteOrPlaceholder(kTutorialBoxImage);
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    const float middle = box->getContentSize().height / 2.0f;
    engine::Sprite* leader =
        spriteOrPlaceholder(NamePattern::numbered(kTutorialLeaderPattern, nationId));
    leader->setScale(kTutorialLeaderScale);
    leader->setPosition(kTutorialLeaderX, middle);
    box->addChild(leader);
    // Anchored at its left middle, a message that wraps onto more lines grows equally up and down,
    // from x 150 to at most 630.
    CommonLayer::setDimensions(
        ScreenLabel::text(message, kTutorialFontSize, engine::Vec2(0.0f, 0.5f),
                          engine::Vec2(kTutorialTextX, middle), box),
        kTutorialTextWidth);
    return box;
}
