#pragma once
#include <vector>

#include "app/shell/InstanceLayer.h"

// The layer of the in-game HUD windows (status bars, skill bar, joystick, menus), made by the root
// layer with the zone layer (CRootLayer::CreateIngameLayer) and removed when the client leaves the
// world. The root layer finds a HUD window by its tag (CRootLayer::GetFrameLayerAt).
class CHUDLayer : public TInstanceLayer<CHUDLayer> {
public:
    // Makes the zone camera and the field HUD: the quick menu (under the rest), the status bar, the target bar, the movement pad, the
    // skill panel, the combat layer and the quest tracker.
    void Make();
    ~CHUDLayer() override;

    // An element of a floor above the HUD (the chat box) that the HUD makes and clears with its own:
    // the floor registers it once, when the library loads.
    struct SUpperElement {
        void (*pfnMake)(CHUDLayer& hud);
        void (*pfnClear)();
    };
    static void AddUpperElement(const SUpperElement& element);
};
