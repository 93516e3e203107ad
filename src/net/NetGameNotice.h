#pragma once
#include <string>

class CAr;
class CObj2D;
class CUser2D;

// What the game connection's handlers share: the standard toast, the OK box, tracking events, the
// player-character cast and the short-read check.
namespace netgame {

// The standard notice: a pale yellow toast with a black outline for 3 s, queued, copied to the chat.
void ShowNotice(const std::string& text);
// The one-button message box of the game connection (300 x 144, no callback).
void ShowOkBox(const std::string& text);
// A tracking event for the publisher's SDK (nothing without one).
void Track(const std::string& name, int value);
void Track(int event, int value);
// The object as a player character, or null for any other object or none.
CUser2D* AsUser(CObj2D* obj);
// True (and logged) when the archive ran out before the handler's fields were read.
bool ShortRead(CAr& ar, const char* what);

} // namespace netgame
