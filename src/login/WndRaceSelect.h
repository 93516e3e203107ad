#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

namespace plat::spine {
class SkeletonAnimation;
class TrackEntry;
} // namespace plat::spine

// The race choice before creating a character (1076): one skeleton shows both races; touching a race
// plays its entry animation, whose first skeleton event reveals the race's view with its create and back
// buttons; leaving plays the exit animation back to the overview. A race the chosen server has closed
// shows its notice and cannot be entered.
class CWndRaceSelect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndRaceSelect)
public:
    static constexpr int kViewControls = 11;

    int GetFrameId() const override { return 1076; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void onExit() override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetSlot(int slot) { m_nRaceSlot = slot; }
    int GetSlot() const { return m_nRaceSlot; }
    int GetRaceChoice() const { return m_nRaceChoice; }
    plat::spine::SkeletonAnimation* GetSkeleton() const { return m_pRaceSkeleton; }

    void SetRaceSelect(int choice);
    void SetButtonInvisible();
    void SetRaceCreateLimit();
    void CompleteListener(plat::spine::TrackEntry* entry);
    void ViewListener(plat::spine::TrackEntry* entry);

private:
    void OnButton_Slayer();
    void OnButton_Vampire();
    void OnButton_LeaveSlayer();
    void OnButton_LeaveVampire();
    void Enter(int race);
    void Leave(int race);
    void Create();
    void Back();
    void ShowView(plat::scene::Node* const (&nodes)[kViewControls], bool visible);
    std::string CurrentAnimation();

    plat::spine::SkeletonAnimation* m_pRaceSkeleton = nullptr;
    int m_nRaceSlot = 0;
    int m_nRaceChoice = 0;
    plat::scene::Node* m_aSlayerNode[kViewControls] = {};
    plat::scene::Node* m_aVampireNode[kViewControls] = {};
    std::vector<std::string> m_vRaceTexture;
};
