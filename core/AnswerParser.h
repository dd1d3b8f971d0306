#pragma once

#include "core/Json.h"

#include <string_view>

// The one way the game reads JSON that comes from outside (server answers): an iterative parse,
// whose stack does not grow with the nesting, that refuses nesting deeper than kMaxDepth. Code
// that walks a document recursively (merges, copies, dumps) can therefore never run out of stack
// on an answer, whatever the server sends.
class AnswerParser {
public:
    // Objects and arrays within one another; the root counts as the first level.
    static constexpr unsigned kMaxDepth = 512;

    // Parses text (any bytes; it needs no terminating zero) into document, allocating from the
    // document's allocator. True when the text is one JSON value within kMaxDepth levels.
    // False otherwise (the empty text included): the document keeps its value, and what the
    // failed parse allocated stays in its pool as garbage.
    static bool parse(rapidjson::Document& document, std::string_view text);
    // The same parse of a text the parse may write over, which must end with a zero byte (a
    // zero byte within it ends it, as it ends the text of parse). Strings are decoded where
    // they stand and the document's strings point into the text, so that no string is copied:
    // the text must outlive the document's value. They are the library's constant strings, which
    // a copy into another document (CopyFrom) shares unless it is told to copy them.
    static bool parseInPlace(rapidjson::Document& document, char* text);
};
