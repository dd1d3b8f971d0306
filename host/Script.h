#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/ScriptStep.h"

// A host script: the steps a person or CI plays, one a line.
//
//   # a new player
//   wait 25
//   tap TAP TO START
//   wait 3
//   type Rookie
//   return
//   tap-at 320 200
//   drag 320 300 320 700
//   tap Buy #2
//   tap-key nation_03
//   expect Lv. 1
//   expect-key {item_hold}: 4
//   dump
//
// Steps: `wait SECONDS` (a number from 0 to 86400), `tap TEXT`, `tap TEXT #N`, `tap-at X Y`
// and `drag X1 Y1 X2 Y2` (canvas units), `type TEXT`, `return`, `dump`, `expect TEXT`;
// `tap-key` and `expect-key` take a text that names localisation keys (KeyText), so that the
// step holds with any language file and with none. A line
// whose first character that is not a blank is "#" is a comment; blank lines are skipped. The
// text of tap, type and expect runs to the end of the line, blanks around it dropped, so it may
// hold blanks and "#"; a tap's text that ends in " #" and a number counts the nodes showing it
// (to tap a text that itself ends so, add " #1").
class Script {
public:
    static constexpr double kLongestWait = 86400.0;

    std::vector<ScriptStep> steps;

    // The steps of text, or nothing with error naming the line at fault ("line 3: ...").
    static std::optional<Script> parse(std::string_view text, std::string& error);
    // The steps of the file at path; an unreadable file is an error that names it.
    static std::optional<Script> fromFile(const std::string& path, std::string& error);
};
