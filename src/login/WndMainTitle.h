#pragma once
#include "ui/FrameLayer.h"

namespace plat::spine {
class SkeletonAnimation;
}

// The title screen (frame 1141): the animated backdrop of the login stage, a looping title skeleton
// with a glint on control 1518, the five particle effects of its layout and the title music. Nothing
// on it reacts to the player; the login window opens over it. Closing it empties the whole texture
// cache and the 3D sprite cache and resets the particle kit.
class CWndMainTitle : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainTitle)
public:
    enum { IDC_GLINT = 1518, IDC_FRONT = 1529 };
    // The particle controls of the layout.
    static constexpr int kParticleIds[5] = {1296, 1297, 1263, 1041, 1071};
    // The textures preloaded for the two skeletons, in the interface folder.
    static constexpr const char* kTextures[8] = {"spine/title/title_01.png",     "spine/title/title_012.png",
                                                 "spine/title/title_013.png",    "spine/title/title_014.png",
                                                 "spine/title/title_glint.png",  "spine/title/title_glint2.png",
                                                 "spine/title/title_glint3.png", "spine/title/title_glint4.png"};

    CWndMainTitle();
    int GetFrameId() const override { return 1141; }
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }

    // Stops the music that plays and plays "music/01.intro.mp3" looping.
    void SetBackGroundMusic();

    plat::spine::SkeletonAnimation* GetTitleSkeleton() const { return m_pTitle; }
    plat::spine::SkeletonAnimation* GetGlintSkeleton() const { return m_pGlint; }

protected:
    ~CWndMainTitle() override;

private:
    plat::spine::SkeletonAnimation* m_pTitle = nullptr; // a child while shown
    plat::spine::SkeletonAnimation* m_pGlint = nullptr; // a child of control 1518
};
