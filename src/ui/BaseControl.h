#pragma once

// The base of controls and of everything that owns control commands. A touch-blocking layer hands the
// touches of its item to its owner's command handler.
class CBaseControl {
public:
    virtual ~CBaseControl() = default;

    // A touch ended on the owner's item of that tag.
    virtual void OnCommand(int tag) { (void)tag; }
};
