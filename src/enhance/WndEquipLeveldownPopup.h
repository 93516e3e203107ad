#pragma once
#include <vector>

#include "ui/FrameLayer.h"

class CItem;

// Lists the worn items the player can no longer use once a required-level reduction ended (frame
// 1230), each name in its grade colour, with a button to the character inventory window.
class CWndEquipLeveldownPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEquipLeveldownPopup)
public:
    static constexpr int kFrameId = 1230;
    enum : int { kList = 1609, kToInventory = 1043, kClose = 1054 };

    ~CWndEquipLeveldownPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

    // Opens (or refills) the popup when a worn item cannot be used; nothing when every one can.
    static void LevelDownItem();
    void Make(const std::vector<CItem*>& items);
    // The names the list shows, in order.
    std::vector<std::string> GetShownNames() const;

private:
    void OnButton_ToInventory();
};
