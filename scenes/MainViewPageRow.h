#pragma once

#include <string>

#include "core/Json.h"
#include "scenes/MainView.h"

namespace engine {
class Node;
}  // namespace engine

// One row of movePage's page table (PageRegistry): what a page does once movePage has recorded
// it and put up the page blocker. In order: the bottom bar's highlight step; then the data
// request, when the row has one (and requestWhen, if set, holds), behind the loading overlay,
// after which the fit ends the change unless the page blocker waits for the request's handler;
// otherwise the tab of the screen shown switched in place, or the scroll view cleared and the
// built screen placed; then the fit. The area that owns a page's screen registers its row.
struct MainView::PageRow {
    static constexpr int kSamePage = -1;
    // Tag of a screen whose tabs switch in place without a new screen.
    static constexpr int kTabbedScreenTag = 0;
    using Request = void (*)(MainView& view, const PageCall& call);
    using Builder = engine::Node* (*)(const PageCall& call);
    using TabSwitch = bool (*)(MainView& view, int page);

    int page;
    // The page recorded in the history in its place.
    int recordedAs = kSamePage;
    BottomGroup highlight = BottomGroup::kNone;
    Request request = nullptr;
    bool (*requestWhen)() = nullptr;
    bool blockerWaits = false;
    // True when the screen shown took the page as its tab.
    TabSwitch switchTab = nullptr;
    // Makes the page's screen (null: none) once the scroll view is cleared: at once, or in the
    // handler of the page's data request when the row has one.
    Builder build = nullptr;
    Placement placement = Placement::kRow;
    // Whether a screen is this page's own (the shop's answer asks whether the shop is shown).
    bool (*isOwnScreen)(engine::Node* screen) = nullptr;
    // Keeps a view answer that opens this page in the store before the page opens.
    void (*storeAnswer)(const std::string& answer) = nullptr;
};

// Marks a screen whose tabs switch in place (the page row's switchTab finds it by the tag).
template <class Screen>
Screen* tabbedScreen(Screen* screen) {
    if (screen) screen->setTag(MainView::PageRow::kTabbedScreenTag);
    return screen;
}

// Whether a stored document holds the data of a first good answer: a document never filled, or
// filled with a failure answer only, does not.
inline bool holdsData(const rapidjson::Document& document, const char* member) {
    return document.IsObject() && document.HasMember(member);
}
