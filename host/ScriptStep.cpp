/*
 * Writes a step back in the script's notation for use in messages, where the keyed flag decides
 * between the plain and the "-key" keyword.
 */
#include "host/ScriptStep.h"

#include <cstdio>

namespace {

// Shortest form that reads back: "2", "1.5", "0.25".
std::string numberText(double value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 2.0 gives "2", 0.1234567 gives
    // "0.123457".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::string ScriptStep::describe() const {
    switch (kind) {
        case Kind::Wait:
            return "wait " + numberText(seconds);
        case Kind::Tap:
            // The index is written only when the script gave one; 0 means the topmost node and has
            // no notation.
            return std::string(keyed ? "tap-key" : "tap") + " \"" + text + "\"" +
                   (index > 0 ? " #" + std::to_string(index) : "");
        case Kind::TapAt:
            return "tap-at " + numberText(x) + " " + numberText(y);
        case Kind::Drag:
            return "drag " + numberText(x) + " " + numberText(y) + " " + numberText(toX) + " " +
                   numberText(toY);
        case Kind::Type:
            return "type \"" + text + "\"";
        case Kind::Return:
            return "return";
        case Kind::Dump:
            return "dump";
        case Kind::Expect:
            return std::string(keyed ? "expect-key" : "expect") + " \"" + text + "\"";
    }
    // Reached only if kind holds a value outside the enum.
    return "?";
}
