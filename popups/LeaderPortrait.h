#pragma once

#include <cstdint>

#include "engine/Picture.h"

// The portrait of a nation's leader on a news card or chat line.
class LeaderPortrait {
public:
    // "image/leader/thum_%02d.png" of the nation. Each nation's picture is looked up once and
    // kept for the run (again only once the image settings have changed), as a list of hundreds
    // of cards shows the same few pictures again and again; the reference stays valid. Main
    // thread only, like the nodes that show it.
    static const engine::Picture& picture(int32_t nationId);
};
