#pragma once

#include <string>

// One step of a host script.
struct ScriptStep {
    enum class Kind {
        Wait,   // seconds
        Tap,    // text, and which of the nodes showing it (index, from 1)
        TapAt,  // x, y in canvas units
        Drag,   // from x, y to toX, toY in canvas units
        Type,   // text
        Return,
        Dump,
        Expect,  // text
    };

    Kind kind = Kind::Dump;
    double seconds = 0.0;
    std::string text;
    // Of a tap or an expect: the text names localisation keys (KeyText), resolved when played.
    bool keyed = false;
    // Of a tap: the Nth visible node showing the text, in the dump's order; 0 for the topmost.
    int index = 0;
    float x = 0.0f;
    float y = 0.0f;
    float toX = 0.0f;
    float toY = 0.0f;
    // The line of the script it came from, counted from 1.
    int line = 0;

    // The step as it would be written: `tap "OK"`, `tap "OK" #2`, `tap-key "nation_03"`,
    // `wait 1.5`, `tap-at 320 480`.
    std::string describe() const;

    bool operator==(const ScriptStep&) const = default;
};
