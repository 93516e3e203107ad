#pragma once
#include "ui/FrameLayer.h"

namespace plat::spine {
class SkeletonAnimation;
}

// The title screen: the animated backdrop of the login stage (a looping title animation with its glint,
// five particle effects from the layout, the title music). The login window opens over it and carries
// the touch-to-start. Closing it frees the whole texture cache and the 3D sprite data and resets the
// particle kit, to make room for the game.
class CWndMainTitle : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainTitle)
public:
    static constexpr int kGlintNode = 1518;
    static constexpr int kOverlayNode = 1529;
    static constexpr int kParticles[] = {1296, 1297, 1263, 1041, 1071};

    CWndMainTitle();
    ~CWndMainTitle() override;
    int GetFrameId() const override { return 1141; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    // Stops the music that plays and plays "music/01.intro.mp3", looping.
    void SetBackGroundMusic();
    bool OnControlEventHandler(CEvent*) override { return true; }

    plat::spine::SkeletonAnimation* GetTitleSkeleton() const { return m_pTitle; }
    plat::spine::SkeletonAnimation* GetGlintSkeleton() const { return m_pGlint; }

private:
    plat::spine::SkeletonAnimation* m_pTitle = nullptr; // a child
    plat::spine::SkeletonAnimation* m_pGlint = nullptr; // a child of node 1518 (or of the window)
};
