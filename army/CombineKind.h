#pragma once

#include <cstdint>

#include "engine/Color3B.h"

// What sets the fusion screen apart from the combine screen, which otherwise share every step:
// the units listed, the texts, the price paid besides cash (coin or oil) and a few looks.
struct CombineKind {
    // The price of the upper section of the confirmation popup, and the cost line.
    struct Price {
        const char* member;    // of the grade's unit_combine_info and of g_user_info
        const char* original;  // the list price in unit_combine_info
        bool money;            // "$ " before the figures
        const char* icon;      // before each figure; null for none
        engine::Color3B costColour;
        engine::Color3B equalColour;  // the figure when it is the list price
        int shortCode;                // the result code shown when the player has too little
        const char* shortMessageKey;  // its message; null for none
    };

    // The unit types listed, and which of their records (by the catalogue's oil price, -1 when
    // the record has none).
    int firstType;
    int lastType;
    bool (*listed)(int32_t oil);
    const char* descriptionKey;
    const char* buttonKey;
    const Price* price;
    // A filled slot shows the unit's bare picture instead of its portrait.
    bool barePicture;
    const char* titleKey;
    const char* popupDescriptionKey;
    const char* okImageBase;
    // The cash figure of the confirmation popup outlined when it is the list price.
    bool outlineCash;
    bool logsPrices;
    // The result popup's attack and defense in the short form (else every digit).
    bool shortResultFigures;
    engine::Color3B restoreHeadingColour;

    static const CombineKind& combine();
    static const CombineKind& fusion();
};
