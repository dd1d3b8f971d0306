#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace engine::sdl {

// A fingerprint of what a scene looks like: every shown node's place, size, colour and opacity,
// and what the renderer reads of each kind (a label's lines and font, a sprite's picture and
// rectangle, a bar's share, an edit box's text). Two equal fingerprints draw the same picture,
// so the window draws a frame only when the fingerprint moved: a still screen costs one walk of
// its tree and no drawing.
class SceneLook {
public:
    static uint64_t of(const Scene* scene);

private:
    explicit SceneLook() = default;
    void addTree(const Node& node);
    void addNode(const Node& node);
    void add(uint64_t value);
    void add(float value);
    void add(std::string_view text);

    uint64_t m_hash = 14695981039346656037ull;
};

}  // namespace engine::sdl
