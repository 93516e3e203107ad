#pragma once
#include "ui/FrameLayer.h"

class CLabel;
class CScrollControl;

namespace plat::scene {
class Sprite;
}

// The full-screen background beneath the intro, the updater, the prologue and the title screen, from
// the start of the game until the server list or the character list. It shows the start cover, the
// run's first status text and, on later starts while loading goes on, six loading pictures to swipe;
// and it decides which start screen comes next (CheckPrologueEnd): the prologue on the first start,
// the pictures while loading goes on, then the title screen with the login window.
class CWndTitleBackground : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTitleBackground)
public:
    int GetFrameId() const override { return 53; }
    // Built before the layout tables are read, from a record made in code: frame id 53 of the UI
    // design size. It hides itself while an intro is open; the intro shows it after its logos.
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;

    // The start-screen decision. The updater calls it as loading goes on (`loadComplete` once the data
    // and the sounds are in), the prologue when it is over.
    void CheckPrologueEnd(bool loadComplete);
    // The six loading pictures, built once.
    void MakeRollingPage();

    CLabel* GetStatusLabel() const { return m_pStatusLabel; }
    void RemoveLabel();
    plat::scene::Sprite* GetCover() const { return m_pCover; }
    CScrollControl* GetRollingPage() const { return m_pRollingPage; }
    bool IsPrologueSeen() const { return m_bViewPrologue; }
    // True until the run's first title background is built (only it shows the update-check text).
    static bool m_bFirstLogin;

    ~CWndTitleBackground() override;

private:
    // Start-up loading is over: the data load and the sound preload (the updater closes then).
    static bool LoadingDone(bool loadComplete);

    bool m_bViewPrologue = false;
    bool m_bRollingPageMade = false;
    plat::scene::Sprite* m_pCover = nullptr;  // a child
    CLabel* m_pStatusLabel = nullptr;         // a child
    CScrollControl* m_pRollingPage = nullptr; // a child
};
