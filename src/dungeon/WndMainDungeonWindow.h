#pragma once
#include "ui/FrameLayer.h"

// The dungeon menu (frame 1162), full screen: three dungeon families, each opening its own window as a
// sub-window of the menu. A family whose content is still closed shows its button disabled from the
// start; a press on it shows the content's open condition and opens nothing. The world is not drawn
// under the menu while it stands.
class CWndMainDungeonWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainDungeonWindow)
public:
    static constexpr int kFrameId = 1162;
    struct Family {
        int buttonId;
        int contentIndex;
        const char* windowClass;
    };
    static constexpr Family kFamilies[3] = {
        {1043, 2, "CWndMainPunitiveforceDungeon"},
        {1054, 3, "CWndMainSpecialDungeon"},
        {1055, 7, "CWndMainVirtualDungeon"},
    };

    CWndMainDungeonWindow();
    ~CWndMainDungeonWindow() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long arg) override;
    bool OnControlEventHandler(CEvent* event) override;

    void OnButton_Button1() { OpenFamily(kFamilies[0]); }
    void OnButton_Button2() { OpenFamily(kFamilies[1]); }
    void OnButton_Button3() { OpenFamily(kFamilies[2]); }

private:
    void OpenFamily(const Family& family);
};
