/*
 * Checks how a picture's name turns into a size and a sprite, using small header-only image files
 * written to a temporary folder. ImageSource is one shared instance that looks in a file under the
 * asset root, then in a size list, and then falls back to a placeholder size; pictures under the
 * writable path are read from disk or not found at all. Several tests change files or settings
 * between two lookups, to pin down which answers are remembered and what makes them lapse. The
 * fixture points the shared paths at its own folder and restores the writable path afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <unistd.h>

#include "SceneTestFixture.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/ImageSource.h"
#include "engine/KeptPicture.h"
#include "engine/MenuItemImage.h"
#include "engine/Picture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

class ImageSourceTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        root = fs::temp_directory_path() / ("engine_images_" + std::to_string(::getpid()));
        fs::create_directories(root / "image");
        ImageSource::instance().setAssetRoot(root.string());
    }
    void TearDown() override {
        // Has a value only if the test called useStoredFolder(). The path is process-wide, so it
        // goes back before the folder it points into is removed.
        if (previousWritablePath) FileUtils::instance().setWritablePath(*previousWritablePath);
        fs::remove_all(root);
        SceneTest::TearDown();
    }
    // Points the writable path, where stored pictures live, at root/data until the test ends.
    std::string useStoredFolder() {
        FileUtils& files = FileUtils::instance();
        // Saved on the first call only; a second call would otherwise take root/data for the path
        // to restore.
        if (!previousWritablePath) previousWritablePath = files.writablePath();
        files.setWritablePath((root / "data").string());
        fs::create_directories(root / "data");
        // Returns the path as FileUtils reports it, not as it was passed in, because tests build
        // names by appending to it directly.
        return files.writablePath();
    }
    // Writes relative to the root. The folder must exist already, as opening the stream does not
    // create it.
    void write(const std::string& file, const std::vector<unsigned char>& bytes) {
        std::ofstream out(root / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Builds just the signature and the header chunk, without pixels and with a zero checksum,
    // which is enough for a reader that wants only the size.
    static std::vector<unsigned char> png(unsigned width, unsigned height) {
        std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                        0,    0,   0,   13,  'I',  'H',  'D',  'R'};
        // Width, then height, as four bytes each with the highest first: 640 becomes 00 00 02 80.
        for (unsigned v : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) b.push_back((v >> shift) & 0xFF);
        // Bit depth 8, colour type 6, three zero fields and four zero bytes in place of the
        // checksum.
        b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
        return b;
    }
    static std::vector<unsigned char> jpeg(unsigned width, unsigned height) {
        // In a JPEG frame header the height comes before the width, in two bytes each, so 320 by
        // 200 is written 00 C8 01 40. Segment lengths count their own two bytes: the 4 of APP0
        // leaves two to skip, and the 0x0B covers everything after the frame marker.
        return {0xFF,
                0xD8,  // start of image
                0xFF,
                0xE0,
                0x00,
                0x04,
                0x00,
                0x00,  // an APP0 segment to skip
                0xFF,
                0xC0,
                0x00,
                0x0B,
                0x08,  // baseline frame header
                static_cast<unsigned char>(height >> 8),
                static_cast<unsigned char>(height),
                static_cast<unsigned char>(width >> 8),
                static_cast<unsigned char>(width),
                0x01,
                0x01,
                0x11,
                0x00};
    }

    fs::path root;
    std::optional<std::string> previousWritablePath;
};

TEST_F(ImageSourceTest, SizeComesFromTheFileThenTheListThenTheDefault) {
    write("image/a.png", png(640, 40));
    write("image/b.jpg", jpeg(320, 200));
    write("image/c.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    // The unnamed stream closes at the end of this statement, so the list is on disk before it is
    // loaded. Comments and a line that does not parse do not make the load fail.
    std::ofstream(root / "sizes.txt") << "# comment\nimage/missing.png 570 600\n"
                                         "image/c.png 10 20  # trailing comment\nbroken line\n";
    ASSERT_TRUE(ImageSource::instance().loadSizeList((root / "sizes.txt").string()));
    // One case for each way to a size: the file's own header, the list when there is no file, the
    // list when the file has no readable header, and the placeholder when neither knows the name.
    const struct {
        const char* file;
        Size size;
    } cases[] = {
        {"image/a.png", {640, 40}},
        {"image/b.jpg", {320, 200}},
        {"image/missing.png", {570, 600}},
        {"image/c.png", {10, 20}},  // unreadable header: the list decides
        {"image/unknown.png", ImageSource::kPlaceholderSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ImageSource::instance().imageSize(c.file), c.size);
        Sprite* sprite = Sprite::create(c.file);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        EXPECT_EQ(sprite->getFile(), c.file);
    }
}

TEST_F(ImageSourceTest, UnreadableFileGivesNoSprite) {
    // The mark goes by name and needs no file. It differs from a missing file, which still gives a
    // sprite of placeholder size, as good.png does below.
    ImageSource::instance().setUnreadable("image/bad.png");
    EXPECT_EQ(Sprite::create("image/bad.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::create("image/bad.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    Sprite* sprite = Sprite::create("image/good.png");
    // A swap that fails returns false and leaves the sprite with the picture it had.
    EXPECT_FALSE(sprite->setTexture("image/bad.png"));
    EXPECT_EQ(sprite->getFile(), "image/good.png");
    ImageSource::instance().setUnreadable("image/bad.png", false);
    EXPECT_NE(Sprite::create("image/bad.png"), nullptr);
}

TEST_F(ImageSourceTest, TextureSwapTakesTheNewSize) {
    ImageSource::instance().setListedSize("image/small.png", Size(10, 10));
    ImageSource::instance().setListedSize("image/big.png", Size(300, 90));
    Sprite* sprite = Sprite::create("image/small.png");
    ASSERT_TRUE(sprite->setTexture("image/big.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(300, 90));
    EXPECT_EQ(sprite->describe().content, "image/big.png");
}

TEST_F(ImageSourceTest, UntexturedSpriteAndPartOfAnImage) {
    Sprite* blank = Sprite::create();
    EXPECT_EQ(blank->getFile(), "");
    // With no picture to take a size from, the sprite has the one it is given.
    blank->setContentSize(Size(640, 1138));
    EXPECT_EQ(blank->getContentSize(), Size(640, 1138));
    // The size is that of the part, 25 by 44, and not of the whole sheet.
    Sprite* part = Sprite::create("image/sheet.png", Rect(0, 0, 25, 44));
    EXPECT_EQ(part->getContentSize(), Size(25, 44));
}

TEST_F(ImageSourceTest, NineSliceKeepsItsRectsAndTakesAnySize) {
    ImageSource::instance().setListedSize("image/box3.png", Size(640, 40));
    // The centre leaves 40 on the left and 640 - 40 - 560 = 40 on the right, and 17 above and 40 -
    // 17 - 6 = 17 below. Resizing the box changes neither rectangle, since both are measured in
    // the picture.
    Scale9Sprite* box =
        Scale9Sprite::create("image/box3.png", Rect(0, 0, 640, 40), Rect(40, 17, 560, 6));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(640, 40));
    box->setContentSize(Size(640, 580));
    EXPECT_EQ(box->getContentSize(), Size(640, 580));
    EXPECT_EQ(box->getCapInsets(), Rect(40, 17, 560, 6));
    EXPECT_EQ(box->getSourceRect(), Rect(0, 0, 640, 40));
    // Without rectangles, the source is the whole picture at its listed size.
    Scale9Sprite* whole = Scale9Sprite::create("image/box3.png");
    EXPECT_EQ(whole->getSourceRect(), Rect(0, 0, 640, 40));
    EXPECT_EQ(Scale9Sprite::create()->getFile(), "");
}

// Downloads live under the writable path and are named by their full path there.
TEST_F(ImageSourceTest, StoredPicturesAreReadFromTheWritablePathAndNeverPlaceholders) {
    using Outcome = ImageSource::Outcome;
    const std::string stored = useStoredFolder() + "images/";
    fs::create_directories(stored);
    write("data/images/a.jpg", jpeg(600, 400));
    write("data/images/b.png", png(20, 30));
    write("data/images/page.jpg", {'<', 'h', 't', 'm', 'l', '>'});
    write("image/outside.png", png(5, 5));
    // The page is a file that exists but holds no image, which is told apart from one that is
    // missing. The path with two steps up leads from root/data/images to a real picture in
    // root/image; it counts as missing because it leaves the writable path, and so does the same
    // file named by its full path. Named as an asset, it is found.
    const struct {
        std::string file;
        Outcome outcome;
        Size size;
    } cases[] = {
        {stored + "a.jpg", Outcome::kPicture, {600, 400}},
        {stored + "b.png", Outcome::kPicture, {20, 30}},
        {stored + "page.jpg", Outcome::kNotAPicture, {}},
        {stored + "none.jpg", Outcome::kMissing, {}},
        {stored + "../../image/outside.png", Outcome::kMissing, {}},
        {(root / "image/outside.png").string(), Outcome::kMissing, {}},
        {"image/outside.png", Outcome::kPicture, {5, 5}},  // an asset, as before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ImageSource::Lookup found = ImageSource::instance().lookUp(c.file);
        EXPECT_EQ(found.outcome, c.outcome);
        // Sprites have to agree with the lookup: where a stored name gives no picture, there is no
        // sprite, not one of placeholder size.
        Sprite* sprite = Sprite::create(c.file);
        Scale9Sprite* box = Scale9Sprite::create(c.file);
        if (c.outcome == Outcome::kPicture) {
            EXPECT_EQ(found.size, c.size);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getContentSize(), c.size);
            EXPECT_NE(box, nullptr);
        } else {
            EXPECT_EQ(sprite, nullptr);
            EXPECT_EQ(box, nullptr);
        }
    }
    EXPECT_EQ(ImageSource::instance().pathOf(stored + "../../image/outside.png"), std::nullopt);
}

// A list of many sprites of one picture opens the file once; what it said holds until the asset
// root is set again. A stored picture, which a download may replace, is read each time.
TEST_F(ImageSourceTest, AnAssetIsReadOnceUntilTheRootIsSetAgain) {
    ImageSource& source = ImageSource::instance();
    const std::string stored = useStoredFolder() + "banner.png";
    write("image/a.png", png(640, 40));
    write("data/banner.png", png(300, 100));
    EXPECT_EQ(source.imageSize("image/a.png"), Size(640, 40));
    // A miss is remembered just like a hit, which the file written later under this name brings
    // out.
    EXPECT_EQ(source.imageSize("image/late.png"), ImageSource::kPlaceholderSize);
    EXPECT_EQ(source.imageSize(stored), Size(300, 100));

    // The files change under names already looked up. The two assets keep their first answers,
    // while the stored banner shows its new size at once.
    write("image/a.png", png(10, 10));
    write("image/late.png", png(30, 30));
    write("data/banner.png", png(320, 120));
    EXPECT_EQ(Sprite::create("image/a.png")->getContentSize(), Size(640, 40));
    EXPECT_EQ(source.imageSize("image/late.png"), ImageSource::kPlaceholderSize);
    EXPECT_EQ(source.imageSize(stored), Size(320, 120));

    // Setting the same root again is enough to forget what was read; the path does not have to
    // differ.
    source.setAssetRoot(root.string());
    EXPECT_EQ(source.imageSize("image/a.png"), Size(10, 10));
    EXPECT_EQ(source.imageSize("image/late.png"), Size(30, 30));
}

// What a name gave is kept for the next sprite of it, but never outlives a change of the list or
// of the unreadable files.
TEST_F(ImageSourceTest, AnAnswerKeptForANameFollowsTheSettingsThatMadeIt) {
    ImageSource& source = ImageSource::instance();
    EXPECT_EQ(source.imageSize("image/p.png"), ImageSource::kPlaceholderSize);
    // The placeholder given a moment ago must not stick once the name is listed.
    source.setListedSize("image/p.png", Size(7, 8));
    EXPECT_EQ(source.imageSize("image/p.png"), Size(7, 8));
    source.setUnreadable("image/p.png");
    EXPECT_EQ(Sprite::create("image/p.png"), nullptr);
    // Lifting the mark brings back the listed size, so marking a name does not remove its entry.
    source.setUnreadable("image/p.png", false);
    EXPECT_EQ(Sprite::create("image/p.png")->getContentSize(), Size(7, 8));
    std::ofstream(root / "sizes.txt") << "image/p.png 9 10\n";
    ASSERT_TRUE(source.loadSizeList((root / "sizes.txt").string()));
    EXPECT_EQ(source.imageSize("image/p.png"), Size(9, 10));
    // The file goes before the list, 11 by 12 against 9 by 10, but is noticed only after the root
    // is set again, because its absence was remembered.
    write("image/p.png", png(11, 12));
    source.setAssetRoot(root.string());
    EXPECT_EQ(source.imageSize("image/p.png"), Size(11, 12));
}

// A picture kept by a list makes the same sprite as its name, after every change of the settings
// and of a stored picture: a stale size or a sprite of an unreadable file would be the fault.
TEST_F(ImageSourceTest, AKeptPictureMakesTheSpriteItsNameMakesAfterEveryChange) {
    ImageSource& source = ImageSource::instance();
    const std::string stored = useStoredFolder() + "banner.png";
    write("data/banner.png", png(300, 100));
    // Two assets, of which the second is marked unreadable later, a stored picture, and a name
    // that yields no sprite at all.
    const std::vector<std::string> names = {"image/p.png", "image/q.png", stored, ""};
    std::vector<Picture> kept;
    // A deque does not move its elements when it grows at the end.
    std::deque<KeptPicture> keptByName;
    for (const auto& name : names) {
        kept.emplace_back(name);
        keptByName.emplace_back(name);
    }
    // Run after each change, it builds everything once from the name and once from the kept
    // picture and compares the two, so it needs no expected sizes of its own. A failed ASSERT
    // leaves only this lambda, and the test goes on to the next step.
    const auto expectSameSprites = [&](const char* step) {
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(std::string(step) + ": " + names[i]);
            EXPECT_EQ(kept[i].file(), names[i]);
            Sprite* fromName = Sprite::create(names[i]);
            Sprite* fromPicture = Sprite::create(kept[i]);
            // Either both exist or neither does; with neither, there is nothing further to
            // compare.
            ASSERT_EQ(fromPicture == nullptr, fromName == nullptr);
            if (!fromName) continue;
            EXPECT_EQ(fromPicture->getContentSize(), fromName->getContentSize());
            EXPECT_EQ(fromPicture->describe().content, fromName->describe().content);
            // Compares addresses, not text: both sprites must refer to one and the same string for
            // the name.
            EXPECT_EQ(&fromPicture->getFile(), &fromName->getFile());
        }
        // A menu item of kept pictures is the item of their names, down to its images.
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(std::string(step) + ", menu item: " + names[i]);
            MenuItemImage* fromNames = MenuItemImage::create(names[i], names[i]);
            MenuItemImage* fromPictures = MenuItemImage::create(kept[i], &kept[i]);
            ASSERT_EQ(fromPictures == nullptr, fromNames == nullptr);
            if (!fromNames) continue;
            EXPECT_EQ(fromPictures->getContentSize(), fromNames->getContentSize());
            EXPECT_EQ(fromPictures->getSelectedImage()->describe().content,
                      fromNames->getSelectedImage()->describe().content);
            // A null second picture means an item without a selected image, not one that falls
            // back to the normal image.
            EXPECT_EQ(MenuItemImage::create(kept[i], nullptr)->getSelectedImage(), nullptr);
        }
        // So are a nine-slice and a button of one, and the sprite of a picture kept by name.
        const Rect source(1, 1, 4, 4);
        // Source and centre lie one inside the other, from 1 to 5 and from 2 to 3, and fit even
        // the smallest size listed in this test, 7 by 8.
        const Rect centre(2, 2, 1, 1);
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(std::string(step) + ", nine-slice and button: " + names[i]);
            Scale9Sprite* frameOfName = Scale9Sprite::create(names[i], source, centre);
            Scale9Sprite* frameOfPicture = Scale9Sprite::create(kept[i], source, centre);
            ASSERT_EQ(frameOfPicture == nullptr, frameOfName == nullptr);
            Button* buttonOfName = Button::create(names[i]);
            Button* buttonOfPicture = Button::create(kept[i]);
            ASSERT_EQ(buttonOfPicture == nullptr, buttonOfName == nullptr);
            Sprite* ofKeptName = Sprite::create(keptByName[i].picture());
            // The button made from the name stands in the comparison for a sprite of it: both are
            // null for the same names.
            ASSERT_EQ(ofKeptName == nullptr, buttonOfName == nullptr);
            if (!frameOfName) continue;
            EXPECT_EQ(frameOfPicture->getContentSize(), frameOfName->getContentSize());
            EXPECT_EQ(frameOfPicture->getCapInsets(), frameOfName->getCapInsets());
            EXPECT_EQ(&frameOfPicture->getFile(), &frameOfName->getFile());
            EXPECT_EQ(buttonOfPicture->getContentSize(), buttonOfName->getContentSize());
            EXPECT_EQ(&buttonOfPicture->getNormalImage()->getFile(),
                      &buttonOfName->getNormalImage()->getFile());
            EXPECT_EQ(ofKeptName->getContentSize(), buttonOfName->getContentSize());
        }
    };
    expectSameSprites("as looked up");
    EXPECT_TRUE(kept[0].isCurrent());
    EXPECT_FALSE(kept[2].isCurrent());  // a stored picture is read each time
    // This makes the kept picture out of date, and the next round shows that a sprite made from it
    // still gets the new size without the picture being replaced.
    source.setListedSize("image/p.png", Size(7, 8));
    EXPECT_FALSE(kept[0].isCurrent());
    expectSameSprites("listed");
    source.setUnreadable("image/q.png");
    expectSameSprites("unreadable");
    source.setUnreadable("image/q.png", false);
    write("image/p.png", png(11, 12));
    write("data/banner.png", png(320, 120));
    // Needed for p.png, whose earlier miss is remembered; the banner would be read afresh without
    // it.
    source.setAssetRoot(root.string());
    expectSameSprites("files replaced");
    source.reset();
    expectSameSprites("reset");
    kept[0] = Picture("image/p.png");
    EXPECT_TRUE(kept[0].isCurrent());
    // After reset() neither the listed 7 by 8 nor the 11 by 12 file in the test's root is found,
    // so the size is the placeholder. A picture made anew from the name counts as current again.
    EXPECT_EQ(Sprite::create(kept[0])->getContentSize(), ImageSource::kPlaceholderSize);
}

TEST_F(ImageSourceTest, MissingSizeListIsReportedAndKeepsTheOldOne) {
    ImageSource::instance().setListedSize("image/x.png", Size(1, 2));
    // A list that cannot be opened returns false and leaves the sizes set so far untouched.
    EXPECT_FALSE(ImageSource::instance().loadSizeList((root / "nope.txt").string()));
    EXPECT_EQ(ImageSource::instance().imageSize("image/x.png"), Size(1, 2));
}

// The engine lists no sizes of its own; the list the program gives is the one reset() restores.
TEST_F(ImageSourceTest, ResetGoesBackToTheListInUse) {
    ImageSource& source = ImageSource::instance();
    std::ofstream(root / "sizes.txt") << "image/listed.png 570 600\n";
    // Unlike a size set one at a time, this list is remembered as the one to return to: reset()
    // drops the 1 by 1 below and restores 570 by 600.
    ASSERT_TRUE(source.useSizeList((root / "sizes.txt").string()));
    source.setListedSize("image/listed.png", Size(1, 1));
    source.reset();
    EXPECT_EQ(source.imageSize("image/listed.png"), Size(570, 600));

    // Giving up the list takes effect at once, and a later reset() has no sizes to bring back.
    ASSERT_TRUE(source.useSizeList(""));
    EXPECT_EQ(source.imageSize("image/listed.png"), ImageSource::kPlaceholderSize);
    source.reset();
    EXPECT_EQ(source.imageSize("image/listed.png"), ImageSource::kPlaceholderSize);
}

}  // namespace
}  // namespace engine::test
