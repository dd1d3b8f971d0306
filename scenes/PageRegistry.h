#pragma once

#include <initializer_list>
#include <vector>

#include "scenes/MainViewPageRow.h"

// The page table of movePage. The area that owns a page's screen registers the page's row from
// one file of its own (army/ArmyPages.cpp, battle/BattlePages.cpp, ...; the main scene's own
// pages come from scenes/MainViewPages.cpp), through an initialiser that runs before main:
//   const bool kRegistered = PageRegistry::add({{.page = kPageIndexBank, ...}, ...});
// Nothing calls those files, so every program takes the whole game library (CMakeLists.txt).
class PageRegistry {
public:
    using Row = MainView::PageRow;

    // Adds the rows and returns true. A page registered twice stops the program at once: the
    // second row would silently lose.
    static bool add(std::initializer_list<Row> rows);
    // The row of a page, or null for a page that only fits the scroll view.
    static const Row* find(int page);
    // Every registered page, in ascending order.
    static std::vector<int> pages();
};

// The names a page file's rows are written with.
namespace PageRows {
using PageCall = MainView::PageCall;
using PageRow = MainView::PageRow;
using Group = MainView::BottomGroup;
inline constexpr MainView::Placement kRow = MainView::Placement::kRow;
inline constexpr MainView::Placement kAdd = MainView::Placement::kAdd;
}  // namespace PageRows
