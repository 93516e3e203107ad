#pragma once
#include <string>

#include "platform/core/geometry.h"

// A system notice asked for by a floor below the system windows: a short toast over the HUD, with
// `copyToChat` also a white system chat line. The system notice window sets the hook; until it does
// a notice shows nothing.
using SystemNoticeHook = void (*)(const std::string& text, plat::core::Color3B colour, int,
                                  plat::core::Color3B outline, bool copyToChat, float seconds, bool now);
void SetSystemNoticeHook(SystemNoticeHook hook);
// Queues the notice behind those waiting, or first with `now`; an empty text does nothing.
void ShowSystemNotice(const std::string& text, plat::core::Color3B colour, int, plat::core::Color3B outline,
                      bool copyToChat, float seconds, bool now);
// A text the server or the game tells the player: logged, then a notice pale yellow on black, copied to
// the chat, 3 s, behind the notices already showing.
void ShowSystemText(const std::string& text);
