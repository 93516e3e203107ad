#pragma once
#include "ui/FrameLayer.h"

class CMenuEx;

namespace plat::scene {
class MenuItemSprite;
}
namespace plat::spine {
class SkeletonAnimation;
class TrackEntry;
} // namespace plat::spine

// The first start's prologue, beneath the updater while it patches and loads: the platform plays the
// opening video, then a two-layer skeletal animation (pictures and text) with its music plays through
// "01" to "10" with a skip button. When the last animation ends, or the player skips, "isViewPrologue"
// is stored, the title background goes on to the title screen, and the window goes 0.5 s later.
class CWndMainPrologue : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainPrologue)
public:
    static constexpr int kSkipTag = 1058;

    int GetFrameId() const override { return 1188; }
    // Opened before the layout tables are read (a first start patches first): without a record of
    // frame 1188 the window is built from one made in code, of the UI design size.
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;

    // The platform's video has ended ("completeVideo"): the animation and its music start.
    void MakeSpine();
    // The skip button's press.
    using CFrameLayer::OnButtonClick; // the other overloads stay callable
    void OnButtonClick(plat::core::Ref* sender);
    // The title background's call while the prologue runs: once it is over, the pictures hide, the
    // title background goes on and the window goes 0.5 s later.
    void CheckPrologueEnd(bool);
    void DeleteFrame() { Delete(); }

    bool IsSpineStarted() const { return m_bSpineStarted; }
    bool IsEnded() const { return m_bEnded; }
    bool IsViewed() const { return m_bViewed; }
    plat::spine::SkeletonAnimation* GetPictureSkeleton() const { return m_pPicture; }
    plat::spine::SkeletonAnimation* GetTextSkeleton() const { return m_pText; }
    plat::scene::MenuItemSprite* GetSkipButton() const { return m_pSkipButton; }

    ~CWndMainPrologue() override;
    void onExit() override;

private:
    void MakeSkipButton();
    void CompleteListener(plat::spine::TrackEntry* entry);
    void SetNext(const char* name);
    void DeleteLater();

    bool m_bSkipButtonMade = false;
    bool m_bEnded = false;
    bool m_bViewed = false;
    bool m_bDeleteAsked = false;
    bool m_bSpineStarted = false;
    plat::spine::SkeletonAnimation* m_pPicture = nullptr; // a child
    plat::spine::SkeletonAnimation* m_pText = nullptr;    // a child
    // The skip button lives on the title background, which outlives this window: retained here and
    // reached by its press only through GetInstance.
    plat::scene::MenuItemSprite* m_pSkipButton = nullptr;
};
