#pragma once

#include "events/EventInfoLayer.h"

// The entry screen of clan wars (page 54), drawn from clanwar/main in m_commonDoc: the current
// war with the number of clans in it and its countdown, and the previous war's Result box. Its
// buttons open the war's live view (clanwar/view, page 55).
class GuildWarLayer : public EventInfoLayer {
public:
    // Null when the layer cannot be initialised.
    static GuildWarLayer* create(int page);

    // The current war's box and the previous one's, from the stored main answer, and the start
    // of the countdown, as the build draws them; nothing else calls it.
    void renderGuildWarInfo() { renderEventInfo(); }

protected:
    GuildWarLayer();
};
