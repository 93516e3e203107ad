#pragma once
#include <string>

#include "platform/core/geometry.h"

// A system notice asked for by a floor below the system windows: a short toast over the HUD, with
// `copyToChat` also a white system chat line. The system notice window sets the hook; until it does
// a notice shows nothing. Setting a hook returns the one it replaces, for a caller that puts it back.
using SystemNoticeHook = void (*)(const std::string& text, plat::core::Color3B colour, int, plat::core::Color3B outline,
                                  bool copyToChat, float seconds, bool now);
SystemNoticeHook SetSystemNoticeHook(SystemNoticeHook hook);
// Queues the notice behind those waiting, or first with `now`; an empty text does nothing.
void ShowSystemNotice(const std::string& text, plat::core::Color3B colour, int, plat::core::Color3B outline,
                      bool copyToChat, float seconds, bool now);
// A text the server or the game tells the player: logged, then a notice pale yellow on black, copied to
// the chat, 3 s, behind the notices already showing.
void ShowSystemText(const std::string& text);

namespace plat::scene {
class Node;
}

// The HUD's broadcast strip, made by the system windows: the field menu makes it and adds it to the HUD,
// the zone layer steps it once per frame. Until the system windows register it, no strip is made.
class IHudNoticeStrip {
public:
    virtual ~IHudNoticeStrip() = default;
    // A new strip (its background's size), or null.
    virtual plat::scene::Node* Create() = 0;
    // The strip's frame, when there is one.
    virtual void OnUpdate(float dt) = 0;
    // Off while the zone hides broadcasts for good (an agit war); a new strip starts on.
    virtual void SetVisible(bool visible) = 0;
};
void SetHudNoticeStrip(IHudNoticeStrip* strip);
IHudNoticeStrip* GetHudNoticeStrip();
