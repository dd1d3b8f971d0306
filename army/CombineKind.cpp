/*
 * Holds the two sets of settings that make one shared flow act as a combine or as a fusion. Each
 * set points to its price description and to the test that picks its units, so the screens and
 * popups read fields where they would otherwise branch on the kind. The sets are constants with
 * static lifetime, and the accessors return references to them, so callers may keep those.
 */
#include "army/CombineKind.h"

#include "ui/ColorRole.h"

namespace {

constexpr int kFusionType = 5;
constexpr int kResultCoin = 9003;
constexpr int kResultOil = 9009;

// Units bought with coin or cash combine; a record without an oil price reads as -1 and is
// listed.
bool withoutOil(int32_t oil) {
    // An oil price of -1 passes this test and withOil alike, so the type ranges, 1 to 4 against 5
    // alone, are what keep such a unit off the other list.
    return oil < 1;
}

// Any oil price but 0, a missing one included, makes a unit one to fuse.
bool withOil(int32_t oil) {
    return oil != 0;
}

// The values go by position and must follow the field order of Price; the two neighbouring colours
// have the same type, so swapping them would still compile.
constexpr CombineKind::Price kCoinPrice{"coin",          "coin_original", true,        nullptr,
                                        ColorRole::kWin, ColorRole::kWin, kResultCoin, nullptr};
constexpr CombineKind::Price kOilPrice{"oil",
                                       "oil_original",
                                       false,
                                       "image/common/icon_oil.png",
                                       ColorRole::kAmount,
                                       ColorRole::kAmount,
                                       kResultOil,
                                       "failure_oil_desc"};

const CombineKind kCombine{
    .firstType = 1,
    .lastType = 4,
    .listed = &withoutOil,
    .descriptionKey = "combine_desc",
    .buttonKey = "Combine",
    .price = &kCoinPrice,
    .barePicture = false,
    .titleKey = "combine_title",
    .popupDescriptionKey = "combine_popup_desc",
    .okImageBase = "image/common/btn_02",
    .outlineCash = false,
    .logsPrices = true,
    .shortResultFigures = true,
    .restoreHeadingColour = ColorRole::kWin,
};

const CombineKind kFusion{
    .firstType = kFusionType,
    .lastType = kFusionType,
    .listed = &withOil,
    .descriptionKey = "fusion_desc",
    .buttonKey = "Fusion",
    .price = &kOilPrice,
    .barePicture = true,
    .titleKey = "Fusion",
    .popupDescriptionKey = "fusion_popup_desc",
    .okImageBase = "image/common/btn_01",
    .outlineCash = true,
    .logsPrices = false,
    .shortResultFigures = false,
    .restoreHeadingColour = engine::Color3B::WHITE,
};

}  // namespace

const CombineKind& CombineKind::combine() {
    return kCombine;
}

const CombineKind& CombineKind::fusion() {
    return kFusion;
}
