/*
 * Checks how a particle system is set up from a property list file, and what creation returns when
 * the file is absent, unreadable or unnamed. The fixture gives each test a scratch directory, and
 * the tests write the files they need there and pass the full path to create(). Values are read
 * back through getters, both straight after loading and after running in a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ParticleSystem.h"
#include "tests/engine/WidgetTestFixture.h"

namespace engine::test {
namespace {

class ParticleSystemTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The process id in the name keeps test processes that run side by side from deleting each
        // other's files.
        directory = std::filesystem::temp_directory_path() /
                    ("particle_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override {
        std::filesystem::remove_all(directory);
        WidgetTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& contents) {
        const std::filesystem::path path = directory / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(path) << contents;
        return path.string();
    }

    std::filesystem::path directory;
};

// Only the red start variance is given, and no finish variance, so loading must cope with absent
// keys.
constexpr const char* kFirePlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>duration</key><real>0.5</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.25</real>
  <key>startColorBlue</key><real>0</real>
  <key>startColorAlpha</key><real>1</real>
  <key>startColorVarianceRed</key><real>0.1</real>
  <key>finishColorRed</key><real>1</real>
  <key>finishColorGreen</key><real>1</real>
  <key>finishColorBlue</key><real>0</real>
  <key>finishColorAlpha</key><real>0</real>
</dict></plist>)";

TEST_F(ParticleSystemTest, ReadsDurationAndColoursFromItsFile) {
    const std::string file = write("fire.plist", kFirePlist);
    ParticleSystem* fire = ParticleSystem::create(file);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getFile(), file);
    EXPECT_FLOAT_EQ(fire->getDuration(), 0.5f);
    // These components are exact in binary and can be compared directly, unlike the 0.1 variance
    // below.
    EXPECT_EQ(fire->getStartColor(), Color4F(1, 0.25f, 0, 1));
    EXPECT_FLOAT_EQ(fire->getStartColorVar().r, 0.1f);
    EXPECT_EQ(fire->getEndColor(), Color4F(1, 1, 0, 0));

    // The game recolours effects and places them like any node.
    fire->setStartColor({0, 0, 1, 1});
    fire->setEndColor({0, 1, 1, 0});
    fire->setPosition(100, 50);
    fire->setScale(0.5f);
    scene->addChild(fire);
    // One second is past the effect's duration of 0.5, so the colours set by hand must outlast the
    // whole run.
    app->step(1.0);
    EXPECT_EQ(fire->getStartColor(), Color4F(0, 0, 1, 1));
    EXPECT_EQ(fire->getEndColor(), Color4F(0, 1, 1, 0));
    EXPECT_FLOAT_EQ(fire->getStartColorVar().r, 0.1f);
}

// A file that is not there still yields a usable object with endless duration and default colours,
// whereas a file that exists but cannot be parsed yields null, as does an empty name. Callers
// therefore have to check for null even when they accept a missing file.
TEST_F(ParticleSystemTest, MissingFileGivesTheDefaultsAndAnUnreadableOneNothing) {
    ParticleSystem* missing = ParticleSystem::create("particle/none.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_EQ(missing->getStartColor(), Color4F());

    EXPECT_EQ(ParticleSystem::create(write("broken.plist", "not a property list")), nullptr);
    EXPECT_EQ(ParticleSystem::create(""), nullptr);
}

}  // namespace
}  // namespace engine::test
