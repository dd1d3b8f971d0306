#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Rect.h"

// Reads scene dumps (engine/headless/SceneDump, as `game --dump` and the script step `dump` print
// them) and reports what a player could not read on the screens they show:
//
// - a label covered by a picture drawn after it (above it) on the same layer of the design
//   canvas: the screen's scroll view, a bar, a popup. A popup drawn over a screen covers it by
//   design, so pictures and labels of different layers are never compared;
// - a text or a button of a dialog (a layer of the canvas at the popups' z or above) that does
//   not lie wholly on the canvas.
//
// Rectangles are the dump's at=(...), cut by the clip=(...) of the nodes above; see-through
// nodes (opacity=0) and empty texts cover and show nothing. A covering that the screens' own
// positions make on purpose is listed as an exception: the covering picture and the picture the
// label is drawn on ("-" for none), each line with its reason after '#'.
class DumpLayoutCheck {
public:
    // The popups' z on the canvas; alerts and overlays lie above it.
    static constexpr int kDialogZ = 6;
    // Overlaps and overhangs up to this many units are rounding, not faults.
    static constexpr float kTolerance = 1.0f;

    struct Exception {
        std::string picture;
        std::string labelOn;
        std::string reason;
    };

    // Reads an exception list; nothing with error for a line without its reason or fields.
    static std::optional<std::vector<Exception>> readExceptions(const std::string& text,
                                                                std::string& error);

    explicit DumpLayoutCheck(std::vector<Exception> exceptions = {})
        : m_exceptions(std::move(exceptions)) {}

    // The faults of every dump in the text (dumps start with "# scene after"; a text without
    // that line is one dump), one line each, naming the dump, the label or button and its
    // rectangle. `source` names the text in the faults.
    std::vector<std::string> check(const std::string& text, const std::string& source) const;

private:
    struct Node {
        int depth = 0;
        std::string kind;
        int z = 0;
        engine::Rect at;
        std::optional<engine::Rect> clip;
        int opacity = 255;
        std::string text;
        std::string image;
        bool isLabel = false;
        bool isRootLayer = false;
        bool isCanvas = false;
        int parent = -1;
        std::vector<int> children;
        // Where it can be seen: at, cut by the clips above it; empty when hidden.
        engine::Rect shown;
        // The layer of the canvas it belongs to (index of the canvas's child), -1 off the canvas.
        int layer = -1;
    };
    using Tree = std::vector<Node>;

    static Tree parse(const std::vector<std::string>& lines);
    static void placeOnCanvas(Tree& tree);
    static std::vector<int> drawOrder(const Tree& tree);
    std::string labelOn(const Tree& tree, int label) const;
    bool excepted(const std::string& picture, const std::string& on) const;
    void checkCovered(const Tree& tree, const std::string& where,
                      std::vector<std::string>& faults) const;
    static void checkDialogsOnCanvas(const Tree& tree, const std::string& where,
                                     std::vector<std::string>& faults);

    std::vector<Exception> m_exceptions;
};
