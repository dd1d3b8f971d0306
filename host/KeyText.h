#pragma once

#include <string>
#include <string_view>

// A script's text written with localisation keys, so that a step holds with any language file
// and with none: either one key alone ("nation_03"), or a text in which each "{KEY}" stands for
// the key's text and each "{KEY|VALUE|...}" for the key's text filled with the values, in order,
// as the screens fill it:
//
//   nation_03                   the text of nation_03
//   {item_hold}: 4              the text of item_hold, then ": 4"
//   {join_approved_title|3}     the text of join_approved_title filled with the number 3
//   {promotion_desc|"007"}      ... filled with the text 007 (quoted: digits alone are a number)
//
// A value of digits (a leading "-" allowed) is a whole number, one with a "." a real number,
// anything else (or anything in double quotes) a text. Braces nest in nothing: a value holds
// no "{", "}" or "|".
class KeyText {
public:
    // Whether text is well formed: every "{" closed by a "}" before the next "{", each naming a
    // key; no "}" outside. False with error saying why.
    static bool check(std::string_view text, std::string& error);
    // The text shown for text with the localisation table in use.
    static std::string resolve(std::string_view text);
};
