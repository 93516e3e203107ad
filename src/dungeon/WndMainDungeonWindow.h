#pragma once
#include "dungeon/WndContentMenu.h"

// The dungeon menu (frame 1162), full screen: three dungeon families, each opening its own window as a
// sub-window of the menu (see CWndContentMenu).
class CWndMainDungeonWindow : public CWndContentMenu {
    FRAME_INSTANCE_DECLARE(CWndMainDungeonWindow)
public:
    static constexpr int kFrameId = 1162;
    static constexpr Family kFamilies[3] = {
        {1043, 2, "CWndMainPunitiveforceDungeon"},
        {1054, 3, "CWndMainSpecialDungeon"},
        {1055, 7, "CWndMainVirtualDungeon"},
    };

    CWndMainDungeonWindow() : CWndContentMenu(kFamilies) {}
    ~CWndMainDungeonWindow() override;
    int GetFrameId() const override { return kFrameId; }

    void OnButton_Button1() { OpenFamily(kFamilies[0]); }
    void OnButton_Button2() { OpenFamily(kFamilies[1]); }
    void OnButton_Button3() { OpenFamily(kFamilies[2]); }
};
