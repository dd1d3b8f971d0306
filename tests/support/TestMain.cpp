#include <gtest/gtest.h>

#include "engine/ImageSource.h"

// The game's test programs lay out their screens with the sizes of the game's image list, as the
// desktop host does from its configuration.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::ImageSource::instance().useSizeList(GAME_IMAGE_SIZE_LIST);
    return RUN_ALL_TESTS();
}
