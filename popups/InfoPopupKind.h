#pragma once

// What MainView::showInfoPopup shows a card of, and so which members of the record it reads.
enum InfoPopupKind : int {
    // A unit record of the unit document or of a profile's unit list.
    kInfoPopupUnit = 100,
    // A building record of a profile's building_list.
    kInfoPopupBuilding = 200,
    // A wonder record of a profile's wonder_list.
    kInfoPopupWonder = 300,
    // An achievement record of a profile's achieve list.
    kInfoPopupAchieve = 400,
};
