#pragma once

#include <string>

#include "engine/Node.h"

namespace engine::headless {

// The tree as text, so a test or a person can read what the screen shows. One line a visible
// node (hidden nodes and everything under them are left out), children indented by two spaces
// under their parent in draw order:
//
//   Scene tag=-1 z=0 pos=(0,0) size=(640,960) at=(0,0,640,960)
//     Sprite tag=3 z=1 pos=(320,480) size=(100,100) at=(270,430,100,100) image="image/box.png"
//       Label tag=-1 z=0 pos=(50,50) size=(60,30) at=(290,465,60,30) text="OK"
//
// The kind is the node's class; when the class is the game's own, the engine kind it is built on
// follows in brackets ("MainView (LayerColor)"). Labels show text="...", colour layers
// color=rgba(...), particle systems file="...", and nodes with an image image="...". Positions
// and sizes are in the parent's points, rounded to two decimals; at=(x,y,w,h) is the rectangle the
// node covers in window points (y up), anchor, scale and every ancestor applied. A node that clips
// its children adds clip=(x,y,w,h), its clipping rectangle in window points, and a node drawn
// see-through adds opacity=N (0 to 254, its own times that its ancestors pass on).
class SceneDump {
public:
    static std::string dump(const Node* root);
    // The line of one node, without indentation.
    static std::string describeLine(const Node* node);
    // The node's class name without the engine's namespace.
    static std::string kindOf(const Node* node);

private:
    static void dumpInto(const Node* node, int depth, std::string& out);
};

}  // namespace engine::headless
