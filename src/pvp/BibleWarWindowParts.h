#pragma once
#include <string>

// Small steps the bible-war windows share.
namespace biblewar {

// "%d분 %d초" of the whole seconds.
std::string MinutesSeconds(float seconds);
// The active player's race, 0 without one.
int PlayerRace();

} // namespace biblewar
