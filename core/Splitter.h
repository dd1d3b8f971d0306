#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits a text at every occurrence of a delimiter text, keeping empty pieces: "a#" gives
// [a, ""] and the empty text gives [""].
class Splitter {
public:
    // Replaces the list with the pieces of `text`. An empty delimiter gives the whole text as
    // the one piece.
    void reset(std::string_view text, std::string_view delimiter);
    const std::vector<std::string>& pieces() const { return m_pieces; }

private:
    std::vector<std::string> m_pieces;
};
