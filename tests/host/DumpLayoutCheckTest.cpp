/*
 * Feeds hand-written scene dumps to the layout checker as plain text and compares the faults it
 * returns, so no scene runs here. One shared dump mixes four real faults with labels that look
 * covered but must pass. The first test pins those four down, the second excuses one of them
 * through an exception list parsed from text, and the third strings dumps together to show that
 * each is judged separately. The tests share no changing state, so their order does not matter.
 */
#include "tests/support/DumpLayoutCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Canvas > screen layer (z 1): "Covered" under a later icon; "On its panel" on the panel drawn
// before it; "Faded" under a see-through picture; "Scrolled away" outside its scroll view's clip
// under a picture; "Under its picture", a child at z -1 of the picture over it. Dialog layer
// (z 6): a box over the screen's labels, a text above the canvas's top and a button past its
// right edge.
constexpr const char* kDump = R"(# scene after 2.00 s
Scene tag=-1 z=0 pos=(0,0) size=(640,960) at=(0,0,640,960)
  MainView (LayerColor) tag=7777 z=0 pos=(0,0) size=(640,960) at=(0,0,640,960) color=rgba(0,0,0,255)
    Sprite tag=-1 z=0 pos=(320,480) size=(640,960) at=(0,0,640,960)
      Layer tag=-1 z=1 pos=(0,100) size=(640,600) at=(0,100,640,600)
        Label tag=-1 z=0 pos=(100,500) size=(100,30) at=(50,585,100,30) text="Covered"
        Sprite tag=-1 z=0 pos=(100,500) size=(30,30) at=(85,585,30,30) image="image/icon.png"
        Sprite tag=-1 z=0 pos=(320,300) size=(640,80) at=(0,360,640,80) image="image/panel.png"
          Label tag=-1 z=0 pos=(320,40) size=(200,30) at=(220,385,200,30) text="On its panel"
        Label tag=-1 z=0 pos=(500,500) size=(100,30) at=(450,585,100,30) text="Faded"
        Sprite tag=-1 z=0 pos=(500,500) size=(100,30) at=(450,585,100,30) opacity=0 image="image/glow.png"
        ScrollView tag=-1 z=0 pos=(0,0) size=(640,100) at=(0,100,640,100) clip=(0,100,640,100)
          Label tag=-1 z=0 pos=(320,250) size=(200,30) at=(220,335,200,30) text="Scrolled away"
        Sprite tag=-1 z=0 pos=(320,250) size=(200,30) at=(220,335,200,30) image="image/row.png"
        Sprite tag=-1 z=0 pos=(320,150) size=(60,60) at=(290,220,60,60) image="image/lock.png"
          Label tag=-1 z=-1 pos=(30,30) size=(60,20) at=(290,240,60,20) text="Under its picture"
      LayerColor tag=-1 z=6 pos=(0,0) size=(640,960) at=(0,0,640,960) color=rgba(0,0,0,0)
        Sprite tag=-1 z=0 pos=(320,480) size=(640,620) at=(0,170,640,620) image="image/box.png"
          Label tag=-1 z=0 pos=(320,800) size=(100,30) at=(270,955,100,30) text="Off the top"
          Menu tag=-1 z=0 pos=(0,0) size=(640,960) at=(0,170,640,960)
            MenuItemImage tag=0 z=0 pos=(620,300) size=(100,60) at=(570,440,100,60)
              Label tag=-1 z=0 pos=(50,30) size=(40,30) at=(600,455,40,30) text=""
)";

// Puts each fault on its own line for the failure message of a count check; an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& fault : faults) out += fault + "\n";
    return out;
}

// Boxes read x, y, width, height, with y growing upward. "Covered" spans x 50 to 150 and the icon
// x 85 to 115 at the same height, so a partial overlap is enough. "Scrolled away" starts at y 335
// while its clip ends at 200, so the picture there hides nothing visible.
TEST(DumpLayoutCheckTest, FindsCoveredLabelsOfOneLayerAndDialogsOffTheCanvas) {
    const std::vector<std::string> faults = DumpLayoutCheck().check(kDump, "fixture");
    // Fatal on purpose: the checks below index up to faults[3].
    ASSERT_EQ(faults.size(), 4u) << joined(faults);
    // The "-" after "on" marks a label with no picture beneath it; exception lines use the same
    // sign.
    EXPECT_EQ(faults[0],
              "fixture, scene after 2.00 s: label \"Covered\" at (50,585,100,30) on - is covered "
              "by \"image/icon.png\" at (85,585,30,30)");
    // The label is the picture's own child, but z -1 draws it before its parent, so one picture is
    // both what it is on and what covers it.
    EXPECT_NE(faults[1].find("label \"Under its picture\" at (290,240,60,20) on image/lock.png "
                             "is covered by \"image/lock.png\""),
              std::string::npos)
        << faults[1];
    // The text reaches y 985 (955 + 30), past the canvas height of 960.
    EXPECT_NE(faults[2].find("dialog text \"Off the top\" at (270,955,100,30) lies outside the "
                             "canvas (0,0,640,960)"),
              std::string::npos)
        << faults[2];
    // The button reaches x 670 (570 + 100), past 640. Its empty label ends exactly at 640 and adds
    // no fault.
    EXPECT_NE(faults[3].find("dialog MenuItemImage at (570,440,100,60)"), std::string::npos)
        << faults[3];
}

TEST(DumpLayoutCheckTest, AnExceptionNeedsItsReasonAndExcusesItsPairOnly) {
    std::string error;
    EXPECT_FALSE(DumpLayoutCheck::readExceptions("image/icon.png -\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    // One name without its partner is refused even with a reason, and the header line counts in
    // the reported line number.
    EXPECT_FALSE(DumpLayoutCheck::readExceptions("# header\nimage/icon.png # why\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;

    // Four lines give two entries: the header and the blank line are skipped, and the reason is
    // stored without the "#" and the space around it.
    const auto exceptions = DumpLayoutCheck::readExceptions(
        "# header\n\nimage/icon.png -  # the icon stands on the caption by design\n"
        "image/icon.png image/panel.png  # another label's picture\n",
        error);
    ASSERT_TRUE(exceptions) << error;
    ASSERT_EQ(exceptions->size(), 2u);
    EXPECT_EQ(exceptions->front().reason, "the icon stands on the caption by design");
    // Four faults less one: the "-" entry excuses "Covered", while the entry for the same icon on
    // a panel matches nothing here and raises no fault itself.
    const std::vector<std::string> faults = DumpLayoutCheck(*exceptions).check(kDump, "fixture");
    ASSERT_EQ(faults.size(), 3u) << joined(faults);
    EXPECT_EQ(faults[0].find("\"Covered\""), std::string::npos) << faults[0];
}

TEST(DumpLayoutCheckTest, EachDumpOfATextIsReadOnItsOwn) {
    // The icon of the second dump lands where the first dump's label was.
    const std::string text =
        "# scene after 1.00 s\n"
        "Scene tag=-1 z=0 pos=(0,0) size=(640,960) at=(0,0,640,960)\n"
        "  Common (LayerColor) tag=7777 z=0 pos=(0,0) size=(640,960) at=(0,0,640,960)\n"
        "    Sprite tag=-1 z=0 pos=(320,480) size=(640,960) at=(0,0,640,960)\n"
        "      Label tag=-1 z=0 pos=(100,500) size=(100,30) at=(50,485,100,30) text=\"Title\"\n"
        "# scene after 2.00 s\n"
        "Scene tag=-1 z=0 pos=(0,0) size=(640,960) at=(0,0,640,960)\n"
        "  Common (LayerColor) tag=7777 z=0 pos=(0,0) size=(640,960) at=(0,0,640,960)\n"
        "    Sprite tag=-1 z=0 pos=(320,480) size=(640,960) at=(0,0,640,960)\n"
        "      Sprite tag=-1 z=0 pos=(100,500) size=(30,30) at=(85,485,30,30) image=\"i.png\"\n";
    // Read as one scene, the icon (x 85 to 115) would cover "Title" (x 50 to 150) at the same y of
    // 485.
    EXPECT_TRUE(DumpLayoutCheck().check(text, "two dumps").empty());
    const std::vector<std::string> faults =
        DumpLayoutCheck().check(text + std::string(kDump), "three dumps");
    // All four come from the appended dump, even though the dump before it has the same 2.00 s
    // heading.
    ASSERT_EQ(faults.size(), 4u) << joined(faults);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // the name passed to check, then the dump's heading.
    EXPECT_EQ(faults[0].rfind("three dumps, scene after 2.00 s: ", 0), 0u) << faults[0];
}

}  // namespace
