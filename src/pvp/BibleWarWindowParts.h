#pragma once
#include <string>

class CFrameLayer;

// Small steps the bible-war windows share on their layout's controls.
namespace biblewar {

// Label control `id` shows the text; nothing without such a label.
void SetLabel(CFrameLayer* window, int id, const std::string& text);
// Shows or hides the node of control `id`.
void Show(CFrameLayer* window, int id, bool shown);
// "%d분 %d초" of the whole seconds.
std::string MinutesSeconds(float seconds);
// The active player's race, 0 without one.
int PlayerRace();

} // namespace biblewar
