#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

// The transient system notice of the HUD: a line of text in a colour with an outline that stays for a
// few seconds. So far each notice is one label on the window that removes itself when its time is up;
// the notice queue and the copy into the chat log come with the notice window itself.
class CWndNoticeSystem : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndNoticeSystem)
public:
    int GetFrameId() const override;

    // Opens the notice window on the HUD layer (at its centre, 193 points higher) and shows the text
    // for `seconds`. The int is not used; `now` and `copyToChat` are not applied yet.
    static void OpenWindow(const std::string& text, const plat::core::Color3B& color, int,
                           const plat::core::Color4B& outline, bool copyToChat, float seconds, bool now);
};
