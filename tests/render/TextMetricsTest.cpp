/*
 * Checks which font file is chosen for a text and how the SDL_ttf measurer sizes text with real
 * glyphs. The resolver tests cover system fonts standing in, a game font under the asset root, and
 * the search for Hangul that mixed text depends on. The measurer tests compare widths and heights,
 * then install the measurer for labels and check the wrapped lines.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/HeadlessTextMeasurer.h"
#include "engine/Label.h"
#include "engine/sdl/FontResolver.h"
#include "engine/sdl/TtfTextMeasurer.h"
#include "tests/render/RenderTestFixture.h"

namespace engine::sdl::test {

namespace {

const std::string kKorean = "\xEA\xB2\x8C\xEC\x9E\x84";  // two Hangul syllables

}  // namespace

TEST(FontResolverTest, SystemFontsStandInForMissingGameFonts) {
    const std::string latin = FontResolver::resolve("fonts/Orbitron-Black.ttf", "1,234");
    const std::string korean = FontResolver::resolve("fonts/NanumGothicExtraBold.ttf", kKorean);
    EXPECT_NE(latin.find("DejaVu"), std::string::npos) << latin;
    EXPECT_NE(korean.find("Nanum"), std::string::npos) << korean;
    // Mixed text needs the font that has both.
    EXPECT_NE(FontResolver::resolve("", "Lv " + kKorean).find("Nanum"), std::string::npos);
}

TEST(FontResolverTest, AGameFontUnderTheAssetRootIsUsed) {
    ScratchDirectory assets;
    std::filesystem::create_directories(assets.path() / "fonts");
    // Any real font will do as the game's font, so a system font that serves this text is copied
    // under the game's file name.
    std::filesystem::copy_file(FontResolver::systemFont("A"), assets.file("fonts/Game.ttf"));
    // The asset root is shared by the whole process, so the old one is kept and put back.
    const std::string previous = FileUtils::instance().assetRoot();
    FileUtils::instance().setAssetRoot(assets.path().string());
    EXPECT_EQ(FontResolver::resolve("fonts/Game.ttf", "A"), assets.file("fonts/Game.ttf"));
    FileUtils::instance().setAssetRoot(previous);
}

// Each syllable of kKorean takes three bytes, so substr(0, 3) leaves one whole syllable after the
// x.
TEST(FontResolverTest, HangulIsFoundAmongOtherText) {
    struct Case {
        std::string text;
        bool hangul;
    };
    const Case cases[] = {
        {"", false},
        {"TAP TO START", false},
        {kKorean, true},
        {"x" + kKorean.substr(0, 3), true},
        {"\xE2\x97\x8F", false},            // a dot: three bytes, not Hangul
        {"\xEA\xB2", false},                // cut short
        {"\xE3\x84\xB1", true},             // a compatibility jamo
        {"\xF0\x9F\x98\x80 smile", false},  // four-byte sequence
    };
    for (const Case& c : cases) EXPECT_EQ(FontResolver::hasHangul(c.text), c.hangul) << c.text;
}

TEST(TtfTextMeasurerTest, WidthsFollowTheGlyphsAndScaleWithTheSize) {
    TtfTextMeasurer measurer;
    const float wide = measurer.lineWidth("WWWW", "", 20);
    const float narrow = measurer.lineWidth("iiii", "", 20);
    EXPECT_GT(wide, narrow * 2);  // the headless metrics would give both the same width
    // Twice the size should give twice the width; the tolerance, one percent of the width at size
    // 20, leaves room for glyph rounding.
    EXPECT_NEAR(measurer.lineWidth("WWWW", "", 40), wide * 2, 0.01f * wide);
    EXPECT_FLOAT_EQ(measurer.lineWidth("", "", 20), 0.0f);
    EXPECT_GT(measurer.lineWidth(kKorean, "", 20), 0.0f);
    EXPECT_GT(measurer.lineHeight("", 20), 20.0f);
    EXPECT_LT(measurer.lineHeight("", 20), 30.0f);
}

TEST(TtfTextMeasurerTest, LabelsLaidOutWithItFitTheirBoxes) {
    // Installed before the label is made, so its lines are broken by the same measurer that checks
    // them below.
    TtfTextMeasurer::install();
    Label* label = Label::create("A long line of words that must wrap", "", 20, Size(150, 0));
    label->retain();
    const TextMeasurer& measurer = Label::getTextMeasurer();
    // Without a second line the text would not have wrapped, and the loop would say little about
    // breaking lines.
    ASSERT_GT(label->getLines().size(), 1u);
    for (const std::string& line : label->getLines())
        EXPECT_LE(measurer.lineWidth(line, "", 20), 150.0f) << line;
    label->release();
    // The measurer is static to Label, so it is cleared to keep it from reaching later tests.
    Label::setTextMeasurer(nullptr);
}

}  // namespace engine::sdl::test
