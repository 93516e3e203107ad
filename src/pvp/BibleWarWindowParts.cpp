/*
 * Turns seconds into localized text and looks up the active player's race.
 */
#include "pvp/BibleWarWindowParts.h"

#include "data/LocalText.h"
#include "world/User2D.h"

namespace biblewar {

std::string MinutesSeconds(float seconds) {
    // The cast drops the fraction: 125.9 becomes 2 and 5.
    const int t = static_cast<int>(seconds);
    return LocalText("%d분 %d초", t / 60, t % 60);
}

int PlayerRace() {
    const CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetRace() : 0;
}

} // namespace biblewar
