#pragma once

namespace engine {
class Node;
}  // namespace engine

// The own income figures on the profile page, from g_user_info: a section header, a line that
// explains them, and net income (red when below 0), upkeep and income.
class ProfileIncomeBlock {
public:
    // Stacks the header (gap 30) and the figures (gap 0) into the page.
    static void addTo(engine::Node* page);
};
