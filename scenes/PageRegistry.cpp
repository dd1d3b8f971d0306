#include "scenes/PageRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Filled by initialisers of other files, so made on first use rather than at its own turn.
std::map<int, PageRegistry::Row>& table() {
    static std::map<int, PageRegistry::Row> rows;
    return rows;
}

}  // namespace

bool PageRegistry::add(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        if (!table().emplace(row.page, row).second) {
            std::fprintf(stderr, "page %d is registered twice\n", row.page);
            std::abort();
        }
    }
    return true;
}

const PageRegistry::Row* PageRegistry::find(int page) {
    const auto found = table().find(page);
    return found == table().end() ? nullptr : &found->second;
}

std::vector<int> PageRegistry::pages() {
    std::vector<int> pages;
    pages.reserve(table().size());
    for (const auto& [page, row] : table()) pages.push_back(page);
    return pages;
}
