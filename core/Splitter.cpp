/*
 * Cuts a text into owned pieces, scanning left to right.
 */
#include "core/Splitter.h"

void Splitter::reset(std::string_view text, std::string_view delimiter) {
    m_pieces.clear();
    // An empty delimiter would match without advancing start, and the loop would not end.
    if (delimiter.empty()) {
        m_pieces.emplace_back(text);
        return;
    }
    std::size_t start = 0;
    for (std::size_t found = text.find(delimiter); found != std::string_view::npos;
         found = text.find(delimiter, start)) {
        m_pieces.emplace_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    m_pieces.emplace_back(text.substr(start));
}
