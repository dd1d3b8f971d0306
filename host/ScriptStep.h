#pragma once

#include <string>

// One step of a host script.
struct ScriptStep {
    enum class Kind {
        Wait,   // seconds
        Tap,    // text
        TapAt,  // x, y in canvas units
        Type,   // text
        Return,
        Dump,
    };

    Kind kind = Kind::Dump;
    double seconds = 0.0;
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    // The line of the script it came from, counted from 1.
    int line = 0;

    // The step as it would be written: `tap "OK"`, `wait 1.5`, `tap-at 320 480`.
    std::string describe() const;

    bool operator==(const ScriptStep&) const = default;
};
