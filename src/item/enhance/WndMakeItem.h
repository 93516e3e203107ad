#pragma once
#include "ui/FrameLayer.h"

// The crafting window. So far it is the shell that brings its recipe pane (CWndMakingInfo) with it.
class CWndMakeItem : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMakeItem)
public:
    int GetFrameId() const override { return 1202; }
    // The window's initialisation opens its recipe pane.
    bool init() override;
};
