/*
 * Turns printed scene dumps back into node trees and looks for rectangles that clash in them.
 * check splits the text into dumps, and parse makes each one a flat vector whose nodes name their
 * parent and children by index. parse ends with placeOnCanvas, which fills in the shown and layer
 * fields that both checks rely on. checkCovered then goes through the nodes in drawing order and
 * checkDialogsOnCanvas in dump order, both adding to one list of faults. The exceptions given to
 * the constructor silence faults of checkCovered alone.
 */
#include "tests/support/DumpLayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace {

// The tag that marks the root layer in a dump. Without a node of this tag placeOnCanvas finds no
// canvas, every layer stays -1 and neither check reports anything.
constexpr int kRootLayerTag = 7777;
const char* const kDumpHeader = "# scene after";

std::string trimmed(const std::string& text) {
    // getline leaves the '\r' of a CRLF line end in place, so it is stripped here with the blanks.
    // A text of nothing else has to return early, as substr would throw for npos.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A field's pattern, made once: " NAME=(x,y,w,h)" for a rectangle, " NAME=N" for a number.
const std::regex& fieldPattern(const std::string& name, bool rectangle) {
    // The key is the name alone, so a name has to keep one shape: "at" and "clip" are read as
    // rectangles, "z", "opacity" and "tag" as numbers. The returned references stay valid because
    // a std::map does not move its entries when it grows.
    static std::map<std::string, std::regex> patterns;
    auto known = patterns.find(name);
    if (known == patterns.end()) {
        const std::string value =
            rectangle ? R"(=\(([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)\))" : R"(=(-?\d+))";
        // The leading space ties the pattern to the start of a field, so "z" does not match the
        // end of a longer name.
        known = patterns.emplace(name, std::regex(" " + name + value)).first;
    }
    return known->second;
}

std::optional<engine::Rect> rectField(const std::string& head, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(head, match, fieldPattern(name, true))) return std::nullopt;
    return engine::Rect(std::stof(match[1]), std::stof(match[2]), std::stof(match[3]),
                        std::stof(match[4]));
}

std::optional<int> intField(const std::string& head, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(head, match, fieldPattern(name, false))) return std::nullopt;
    return std::stoi(match[1]);
}

// The text between the quotes that start at `from`, unescaped.
std::string quotedAt(const std::string& line, size_t from) {
    std::string out;
    // Stops at the first quote without a backslash before it, or at the end of the line when there
    // is none. Skipping the escaped character keeps \" from ending the text.
    for (size_t i = from + 1; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
            out += line[i] == 'n' ? '\n' : line[i];
            continue;
        }
        out += line[i];
    }
    return out;
}

// The engine kind a line's kind is built on: "MainView (LayerColor)" is a LayerColor.
std::string baseKind(const std::string& kind) {
    const size_t open = kind.find(" (");
    if (open == std::string::npos || kind.back() != ')') return kind;
    // For "MainView (LayerColor)" open is 8 and the size 21, so this takes 21 - 8 - 3 = 10
    // characters from position 10. The 3 stands for the space and the two brackets.
    return kind.substr(open + 2, kind.size() - open - 3);
}

bool isButtonKind(const std::string& kind) {
    const std::string base = baseKind(kind);
    // rfind with position 0 is a prefix test, so every kind that begins with MenuItem counts as a
    // button.
    return base == "Button" || base.rfind("MenuItem", 0) == 0;
}

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that merely touch do not overlap: 0 to 10 and 10 to 20 give x0 = x1 = 10.
    // Returning a default Rect also keeps negative sizes away from the callers.
    if (x1 <= x0 || y1 <= y0) return engine::Rect();
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string describe(const engine::Rect& r) {
    return "(" + number(r.origin.x) + "," + number(r.origin.y) + "," + number(r.size.width) + "," +
           number(r.size.height) + ")";
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \n\t") == std::string::npos;
}

}  // namespace

std::optional<std::vector<DumpLayoutCheck::Exception>> DumpLayoutCheck::readExceptions(
    const std::string& text, std::string& error) {
    std::vector<Exception> exceptions;
    std::istringstream in(text);
    std::string line;
    // Counts blank lines and comment lines too, so the number in the error is the line's place in
    // the text.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content.front() == '#') continue;
        const size_t hash = content.find('#');
        // Without a '#' the whole line is read as fields, the reason stays empty and the line is
        // refused below. Fields are split at white space, so a picture name cannot contain any.
        std::istringstream fields(content.substr(0, hash));
        Exception exception;
        std::string extra;
        const bool twoFields =
            static_cast<bool>(fields >> exception.picture >> exception.labelOn) &&
            !(fields >> extra);
        if (hash != std::string::npos) exception.reason = trimmed(content.substr(hash + 1));
        if (!twoFields || exception.reason.empty()) {
            error = "line " + std::to_string(number) +
                    ": want \"PICTURE LABEL-ON # why\" (LABEL-ON a picture or -)";
            // One bad line gives up the whole list; the entries read before it are dropped.
            return std::nullopt;
        }
        exceptions.push_back(std::move(exception));
    }
    return exceptions;
}

DumpLayoutCheck::Tree DumpLayoutCheck::parse(const std::vector<std::string>& lines) {
    Tree tree;
    std::vector<int> openAtDepth;
    for (const std::string& line : lines) {
        // Two spaces of indent make one level of depth. Lines without a tag field are not nodes
        // and are passed over.
        const size_t indent = line.find_first_not_of(' ');
        const size_t tag = line.find(" tag=");
        if (indent == std::string::npos || tag == std::string::npos) continue;
        Node node;
        node.depth = static_cast<int>(indent / 2);
        node.kind = line.substr(indent, tag - indent);
        // Fields are searched only in front of the first content key, so that a label reading "a
        // z=9" cannot change its node's z. A key that is missing gives npos, the largest size_t,
        // which min ignores.
        size_t contentStart = line.size();
        for (const char* key : {" text=\"", " image=\"", " file=\"", " color="})
            contentStart = std::min(contentStart, line.find(key, tag));
        const std::string head = line.substr(0, contentStart);
        node.z = intField(head, "z").value_or(0);
        node.at = rectField(head, "at").value_or(engine::Rect());
        node.clip = rectField(head, "clip");
        node.opacity = intField(head, "opacity").value_or(255);
        node.isLabel = baseKind(node.kind) == "Label";
        // The offset 6 is the opening quote within the key, and 7 for the image below. A node gets
        // its text or its image, whichever key comes first on the line.
        if (line.compare(contentStart, 7, " text=\"") == 0)
            node.text = quotedAt(line, contentStart + 6);
        if (line.compare(contentStart, 8, " image=\"") == 0)
            node.image = quotedAt(line, contentStart + 7);
        // Cutting the list to the node's depth leaves its ancestors, the parent last. After nodes
        // 0, 1 and 2 at depths 0, 1 and 2, a node 3 at depth 1 cuts it to [0], gets parent 0 and
        // leaves [0, 3]. This relies on depth growing by at most one from a node to the next.
        openAtDepth.resize(static_cast<size_t>(node.depth));
        node.parent = node.depth > 0 && !openAtDepth.empty() ? openAtDepth.back() : -1;
        const int index = static_cast<int>(tree.size());
        if (node.parent >= 0) tree[static_cast<size_t>(node.parent)].children.push_back(index);
        node.isRootLayer = intField(head, "tag").value_or(-1) == kRootLayerTag;
        tree.push_back(std::move(node));
        openAtDepth.push_back(index);
    }
    placeOnCanvas(tree);
    return tree;
}

// Cuts each node by the clips above it and gives it the canvas layer it belongs to: the design
// canvas is the root layer's untextured sprite, and each of its children is a layer.
void DumpLayoutCheck::placeOnCanvas(Tree& tree) {
    // Takes the first match in dump order; a root layer without such a sprite is passed over and
    // the search goes on.
    int canvas = -1;
    for (size_t i = 0; i < tree.size() && canvas < 0; ++i) {
        if (!tree[i].isRootLayer) continue;
        for (int child : tree[i].children) {
            const Node& candidate = tree[static_cast<size_t>(child)];
            if (candidate.kind == "Sprite" && candidate.image.empty()) {
                canvas = child;
                break;
            }
        }
    }
    for (Node& node : tree) {
        node.shown = node.at;
        node.isCanvas = false;
    }
    if (canvas < 0) return;
    tree[static_cast<size_t>(canvas)].isCanvas = true;
    for (Node& node : tree) {
        // Dumps are small: each node walks up its own ancestors.
        for (int up = node.parent, below = -1; up >= 0;
             below = up, up = tree[static_cast<size_t>(up)].parent) {
            const Node& above = tree[static_cast<size_t>(up)];
            if (above.clip) node.shown = intersection(node.shown, *above.clip);
            if (up == canvas)
                node.layer = below < 0 ? static_cast<int>(&node - tree.data()) : below;
        }
    }
}

std::vector<int> DumpLayoutCheck::drawOrder(const Tree& tree) {
    std::vector<int> order;
    // Children with a negative z come before their node, the others after it. Both loops share i,
    // so the children must be listed by rising z: with -1, 0 and 2 the order is first child, node,
    // second, third.
    std::function<void(int)> visit = [&](int index) {
        const Node& node = tree[static_cast<size_t>(index)];
        size_t i = 0;
        for (; i < node.children.size() && tree[static_cast<size_t>(node.children[i])].z < 0; ++i)
            visit(node.children[i]);
        order.push_back(index);
        for (; i < node.children.size(); ++i) visit(node.children[i]);
    };
    for (size_t i = 0; i < tree.size(); ++i)
        if (tree[i].parent < 0) visit(static_cast<int>(i));
    return order;
}

// Climbs to the nearest ancestor with an image. The "-" is what an exception line writes for a
// label on no picture.
std::string DumpLayoutCheck::labelOn(const Tree& tree, int label) const {
    for (int up = tree[static_cast<size_t>(label)].parent; up >= 0;
         up = tree[static_cast<size_t>(up)].parent)
        if (!tree[static_cast<size_t>(up)].image.empty())
            return tree[static_cast<size_t>(up)].image;
    return "-";
}

bool DumpLayoutCheck::excepted(const std::string& picture, const std::string& on) const {
    return std::any_of(m_exceptions.begin(), m_exceptions.end(),
                       [&](const Exception& e) { return e.picture == picture && e.labelOn == on; });
}

void DumpLayoutCheck::checkCovered(const Tree& tree, const std::string& where,
                                   std::vector<std::string>& faults) const {
    // Holds the labels drawn so far, so a picture is compared with those beneath it and not with
    // labels drawn later.
    std::vector<int> labelsDrawn;
    for (int index : drawOrder(tree)) {
        const Node& node = tree[static_cast<size_t>(index)];
        if (node.layer < 0 || node.opacity == 0 || node.shown.isEmpty()) continue;
        if (node.isLabel && !isBlank(node.text)) {
            labelsDrawn.push_back(index);
            continue;
        }
        if (node.image.empty()) continue;
        for (int labelIndex : labelsDrawn) {
            const Node& label = tree[static_cast<size_t>(labelIndex)];
            if (label.layer != node.layer) continue;
            const engine::Rect both = intersection(label.shown, node.shown);
            // Both sides must exceed the tolerance: an overlap 200 wide and 1 high is let through.
            if (both.size.width <= kTolerance || both.size.height <= kTolerance) continue;
            const std::string on = labelOn(tree, labelIndex);
            if (excepted(node.image, on)) continue;
            faults.push_back(where + ": label \"" + label.text + "\" at " + describe(label.shown) +
                             " on " + on + " is covered by \"" + node.image + "\" at " +
                             describe(node.shown));
        }
    }
}

void DumpLayoutCheck::checkDialogsOnCanvas(const Tree& tree, const std::string& where,
                                           std::vector<std::string>& faults) {
    const auto canvas =
        std::find_if(tree.begin(), tree.end(), [](const Node& node) { return node.isCanvas; });
    if (canvas == tree.end()) return;
    // Moving the origin out by the tolerance and adding it twice to the size widens every side
    // equally: a canvas from 0 to 640 accepts -1 to 641.
    const engine::Rect area(canvas->at.origin.x - kTolerance, canvas->at.origin.y - kTolerance,
                            canvas->at.size.width + 2 * kTolerance,
                            canvas->at.size.height + 2 * kTolerance);
    for (const Node& node : tree) {
        // The z that counts is that of the whole layer, since a node's own z orders it only among
        // its siblings.
        if (node.layer < 0 || tree[static_cast<size_t>(node.layer)].z < kDialogZ) continue;
        if (node.opacity == 0 || node.shown.isEmpty()) continue;
        const bool text = node.isLabel && !isBlank(node.text);
        if (!text && !isButtonKind(node.kind)) continue;
        // For upright rectangles two opposite corners inside mean that all of it is inside. The
        // shown part is tested, so what a clip hides may reach beyond the canvas.
        if (area.containsPoint(node.shown.origin) &&
            area.containsPoint(engine::Vec2(node.shown.getMaxX(), node.shown.getMaxY())))
            continue;
        const std::string what = text ? "text \"" + node.text + "\"" : node.kind;
        faults.push_back(where + ": dialog " + what + " at " + describe(node.shown) +
                         " lies outside the canvas " + describe(canvas->at));
    }
}

std::vector<std::string> DumpLayoutCheck::check(const std::string& text,
                                                const std::string& source) const {
    // Starts with one empty dump, so lines ahead of any header have a place to go.
    std::vector<std::vector<std::string>> dumps(1);
    std::vector<std::string> headers{source};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(kDumpHeader, 0) == 0) {
            // An empty last dump is reused, so a text that opens with a header yields no nameless
            // dump before it. headers is kept at the same length, as the loop below pairs the two
            // by index.
            if (!dumps.back().empty()) dumps.emplace_back();
            headers.resize(dumps.size());
            headers.back() = source + ", " + line.substr(2);
            continue;
        }
        dumps.back().push_back(line);
    }
    std::vector<std::string> faults;
    for (size_t i = 0; i < dumps.size(); ++i) {
        const Tree tree = parse(dumps[i]);
        checkCovered(tree, headers[i], faults);
        checkDialogsOnCanvas(tree, headers[i], faults);
    }
    return faults;
}
