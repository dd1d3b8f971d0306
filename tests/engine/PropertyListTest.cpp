/*
 * Checks reading property lists into value maps, and the file helper that resolves asset paths and
 * writes files. The reading tests compare a stored fixture with the expected values, then feed in
 * damaged or unusual input, which must give an empty or shortened result and not an exception. The
 * file helper is a single shared instance, so the tests that redirect its roots save the old one
 * and put it back at the end.
 */
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"

#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// tests/fixtures/engine/values.plist was written once by Python's plistlib.
const std::string kFixture = std::string(GAME_TEST_FIXTURES) + "/engine/values.plist";

TEST(PropertyList, ReadsEveryValueKindWrittenByAnotherTool) {
    const ValueMap values = engine::PropertyList::readDictionary(kFixture);
    // This stops the test at once if the count is off; the ten keys are then each checked below.
    ASSERT_EQ(values.size(), 10u);

    EXPECT_EQ(values.at("title"), Value("Network Error"));
    // Written as UTF-8 bytes, so the check does not depend on the encoding of this source file.
    EXPECT_EQ(values.at("korean").asString(),
              "\xEB\x84\xA4\xED\x8A\xB8\xEC\x9B\x8C\xED\x81\xAC "
              "\xEC\x98\xA4\xEB\xA5\x98");
    EXPECT_EQ(values.at("empty"), Value(""));
    EXPECT_EQ(values.at("count"), Value(42));
    EXPECT_EQ(values.at("negative"), Value(-7));
    EXPECT_EQ(values.at("ratio"), Value(2.5));
    EXPECT_EQ(values.at("on"), Value(true));
    EXPECT_EQ(values.at("off"), Value(false));
    EXPECT_EQ(values.at("list"), Value(ValueVector{"a", 1, 0.25, false}));
    EXPECT_EQ(values.at("nested"), Value(ValueMap{{"inner", "text"}, {"level", 3}}));
}

TEST(PropertyList, ToTextKeepsTextAndWritesNumbersInDecimal) {
    const ValueMap values = engine::PropertyList::readDictionary(kFixture);
    EXPECT_EQ(values.at("title").asString(), "Network Error");
    EXPECT_EQ(values.at("count").asString(), "42");
    EXPECT_EQ(values.at("negative").asString(), "-7");
    EXPECT_EQ(values.at("ratio").asString(), "2.5");
    EXPECT_EQ(values.at("on").asString(), "true");
    // A list has no text form and gives an empty string, which looks the same as a real empty
    // text.
    EXPECT_EQ(values.at("list").asString(), "");
}

TEST(PropertyList, MissingOrBrokenFileGivesAnEmptyMap) {
    ScratchDirectory directory;
    const std::string broken = directory.file("broken.plist");
    // The text stops after a key, with no value and no closing tags.
    std::ofstream(broken) << "<plist><dict><key>a</key>";
    const std::string notADictionary = directory.file("array.plist");
    // This one is well formed, but its root is an array, so it cannot become a map.
    std::ofstream(notADictionary) << "<plist version=\"1.0\"><array><string>a</string></array>"
                                     "</plist>";

    // The capture must exist before the reads. Each of the three failures is expected to log
    // exactly one line.
    engine::Log::Capture log;
    EXPECT_TRUE(engine::PropertyList::readDictionary(directory.file("none.plist")).empty());
    EXPECT_TRUE(engine::PropertyList::readDictionary(broken).empty());
    EXPECT_TRUE(engine::PropertyList::readDictionary(notADictionary).empty());
    EXPECT_EQ(log.lines().size(), 3u);
}

// A property list from a language file or a particle file can hold anything; none stops the
// program (a string with a zero byte once did, inside the library).
TEST(PropertyList, AStringHoldingAZeroByteEndsThere) {
    // The length 74 is passed because the literal holds a zero byte; without it the string would
    // end after the x and the closing tags would be lost. It must be counted again whenever the
    // text changes.
    const std::string text(
        "<plist version=\"1.0\"><dict><key>a</key><string>x\0y</string>"
        "</dict></plist>",
        74);
    const ValueMap values = engine::PropertyList::parseDictionary(text);
    EXPECT_EQ(values.at("a").asString(), "x");
}

TEST(FileUtils, AssetPathsResolveUnderTheAssetRoot) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string previous = files.assetRoot();
    files.setAssetRoot(GAME_TEST_FIXTURES);

    // The root gets a closing slash if it was given without one, so relative paths can simply be
    // appended.
    EXPECT_EQ(files.assetRoot().back(), '/');
    EXPECT_TRUE(files.fileExists("engine/values.plist"));
    EXPECT_TRUE(files.directoryExists("engine"));
    // A directory does not count as a file, although the path exists.
    EXPECT_FALSE(files.fileExists("engine"));
    EXPECT_EQ(files.valueMapFromFile("engine/values.plist").at("count"), Value(42));
    EXPECT_TRUE(files.valueMapFromFile("lang/0.plist").empty());

    // Other tests in the same process share this instance. A failed EXPECT does not leave the
    // test, so the old root is still put back.
    files.setAssetRoot(previous);
}

TEST(FileUtils, WritesFilesWholeUnderTheWritablePath) {
    ScratchDirectory directory;
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string previous = files.writablePath();
    files.setWritablePath(directory.path().string());

    EXPECT_EQ(files.writablePath(), directory.path().string() + "/");
    const std::string folder = files.writablePath() + "images/";
    EXPECT_FALSE(files.directoryExists(folder));
    EXPECT_TRUE(files.createDirectory(folder));
    // Creating a folder that already exists counts as success.
    EXPECT_TRUE(files.createDirectory(folder));

    const std::string picture = folder + "banner_1.jpg";
    // The explicit length 8 keeps the zero byte in third place and what follows it, so the test
    // covers binary content.
    const std::string bytes("\xFF\xD8\x00\x01jpeg", 8);
    EXPECT_TRUE(files.writeFile(picture, bytes));
    // The second write replaces the first: 16 bytes are read back, where appending would leave 24.
    EXPECT_TRUE(files.writeFile(picture, bytes + bytes));
    EXPECT_EQ(files.readFile(picture), bytes + bytes);
    // A missing file gives no value at all, which keeps it apart from an empty file.
    EXPECT_EQ(files.readFile(folder + "none.jpg"), std::nullopt);

    engine::Log::Capture log;
    // Writing does not create missing folders on the way; it fails and logs.
    EXPECT_FALSE(files.writeFile(folder + "no/such/dir.jpg", bytes));
    EXPECT_TRUE(log.contains("file cannot be written"));

    files.setWritablePath(previous);
}

}  // namespace
