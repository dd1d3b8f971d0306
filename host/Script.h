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
//   dump
//
// Steps: `wait SECONDS` (a number from 0 to 86400), `tap TEXT`, `tap-at X Y` (canvas units),
// `type TEXT`, `return`, `dump`. A line whose first character that is not a blank is "#" is a
// comment; blank lines are skipped. The text of tap and type runs to the end of the line, blanks
// around it dropped, so it may hold blanks and "#".
class Script {
public:
    static constexpr double kLongestWait = 86400.0;

    std::vector<ScriptStep> steps;

    // The steps of text, or nothing with error naming the line at fault ("line 3: ...").
    static std::optional<Script> parse(std::string_view text, std::string& error);
    // The steps of the file at path; an unreadable file is an error that names it.
    static std::optional<Script> fromFile(const std::string& path, std::string& error);
};
