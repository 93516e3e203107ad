#pragma once
#include "ui/FrameLayer.h"

// The base of the main-menu windows (the inventory, the character window and the other big windows the
// menu opens): a frame layer with nothing of its own, so that they are told apart from other windows by
// their runtime class.
class CMainMenuFrameLayer : public CFrameLayer {
    RTTI_DECLARE(CMainMenuFrameLayer)
public:
    bool init() override;

protected:
    ~CMainMenuFrameLayer() override = default;
};
