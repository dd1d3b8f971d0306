#pragma once

#include "core/Json.h"
#include "scenes/MainView.h"

namespace engine {
class Node;
}  // namespace engine

// One row of movePage's page table: what a page does once movePage has recorded it and put up
// the page blocker. In order: the bottom bar's highlight step; then the data request, when the
// row has one (and requestWhen, if set, holds), behind the loading overlay, after which the fit
// ends the change unless the page blocker waits for the request's handler; otherwise the tab of
// the screen shown switched in place, or the scroll view cleared and the built screen placed;
// then the fit.
struct MainView::PageRow {
    static constexpr int kSamePage = -1;
    using Request = void (MainView::*)(const PageCall&);
    using Builder = engine::Node* (*)(const PageCall&);
    using TabSwitch = bool (MainView::*)(int page);

    int page;
    // The page recorded in the history in its place.
    int recordedAs = kSamePage;
    BottomGroup highlight = BottomGroup::kNone;
    Request request = nullptr;
    bool (*requestWhen)() = nullptr;
    bool blockerWaits = false;
    TabSwitch switchTab = nullptr;
    // Makes the page's screen (null: none) once the scroll view is cleared.
    Builder build = nullptr;
    Placement placement = Placement::kRow;
};

// Whether a stored document holds the data of a first good answer: a document never filled, or
// filled with a failure answer only, does not.
inline bool holdsData(const rapidjson::Document& document, const char* member) {
    return document.IsObject() && document.HasMember(member);
}
