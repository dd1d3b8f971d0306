#pragma once

#include "events/EventInfoLayer.h"

// The entry screen of team battles (page 22), drawn from teambattle/main in m_commonDoc: the
// current battle with the number of players in its four teams and its countdown, and the previous
// battle's Result box. Its buttons open the battle's live view (teambattle/view, page 23).
class TeamBattleLayer : public EventInfoLayer {
public:
    // Null when the layer cannot be initialised.
    static TeamBattleLayer* create(int page);

    // The current battle's box and the previous one's, from the stored main answer, and the start
    // of the countdown, as the build draws them; nothing else calls it.
    void renderTeamBattleInfo() { renderEventInfo(); }

protected:
    TeamBattleLayer();
};
