/*
 * Writes a tree of nodes as lines of text that stay the same for the same scene, so tests can
 * compare them. dump() starts the recursion, dumpInto() adds indentation and line ends, and
 * describeLine() builds each line from the node's getters and its describe() result. The small
 * helpers above them fix how numbers, texts and class names are spelled.
 */
#include "engine/headless/SceneDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/AffineTransform.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"

namespace engine::headless {

namespace {

// Rounds first and picks the format from the rounded value: 2.999 becomes 3 and prints as "3",
// while 12.5 prints as "12.50" and loses its last zero.
std::string number(float value) {
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    char text[32];
    if (rounded == std::floor(rounded))
        std::snprintf(text, sizeof text, "%.0f", rounded);
    else
        std::snprintf(text, sizeof text, "%.2f", rounded);
    std::string result = text;
    // Whole values were printed without a point, so the loop stops at a non-zero decimal and never
    // eats the zeros of a number such as 100.
    if (result.find('.') != std::string::npos) {
        while (result.back() == '0') result.pop_back();
    }
    // A tiny negative such as -0.001 rounds to minus zero, which would print as "-0" and make
    // equal scenes differ.
    return result == "-0" ? "0" : result;
}

// "(x,y,w,h)" of a rectangle.
std::string rectangle(const Rect& r) {
    return "(" + number(r.origin.x) + "," + number(r.origin.y) + "," + number(r.size.width) + "," +
           number(r.size.height) + ")";
}

// Quotes and backslashes are escaped so that the closing quote is unmistakable, and a line feed
// becomes a backslash and n so that a node keeps to one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string demangled(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. When it
    // fails, the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> result(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && result ? std::string(result.get()) : std::string(name);
}

// What the node's content is called on its line.
const char* contentKey(const Node* node) {
    if (dynamic_cast<const Label*>(node)) return "text";
    if (dynamic_cast<const LayerColor*>(node)) return "color";
    if (dynamic_cast<const ParticleSystem*>(node)) return "file";
    return "image";
}

}  // namespace

std::string SceneDump::kindOf(const Node* node) {
    // Dereferencing the pointer makes typeid give the object's real class, not Node.
    std::string name = demangled(typeid(*node).name());
    const std::string prefix = "engine::";
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
    return name;
}

std::string SceneDump::describeLine(const Node* node) {
    const NodeDescription description = node->describe();
    std::string line = kindOf(node);
    if (!description.kind.empty() && description.kind != line)
        line += " (" + description.kind + ")";
    const Vec2 position = node->getPosition();
    const Size size = node->getContentSize();
    line += " tag=" + std::to_string(node->getTag());
    line += " z=" + std::to_string(node->getLocalZOrder());
    line += " pos=(" + number(position.x) + "," + number(position.y) + ")";
    line += " size=(" + number(size.width) + "," + number(size.height) + ")";
    // Where it lands in the window, so that a reader of the dump alone can tell what covers what.
    const AffineTransform toWindow = node->getNodeToWorldTransform();
    line += " at=" + rectangle(toWindow.apply(Rect(Vec2(), size)));
    if (node->isClippingChildren())
        line += " clip=" + rectangle(toWindow.apply(node->getClippingRect()));
    // Full opacity, 255, is left out to keep lines short. std::to_string takes the byte as an int,
    // so 128 prints as digits and not as a character.
    if (const uint8_t opacity = node->getDisplayedOpacity(); opacity < 255)
        line += " opacity=" + std::to_string(opacity);
    if (!description.content.empty()) {
        const std::string key = contentKey(node);
        line += " " + key + "=";
        // A colour is written as it comes, without quotes; the other kinds of content are free
        // text and need the escaping.
        line += key == "color" ? description.content : quoted(description.content);
    }
    return line;
}

void SceneDump::dumpInto(const Node* node, int depth, std::string& out) {
    // Returns before the children are reached, so a hidden root gives an empty dump.
    if (!node->isVisible()) return;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += describeLine(node);
    out += '\n';
    for (const auto& child : node->getChildren()) dumpInto(child.get(), depth + 1, out);
}

std::string SceneDump::dump(const Node* root) {
    std::string out;
    if (root) dumpInto(root, 0, out);
    return out;
}

}  // namespace engine::headless
