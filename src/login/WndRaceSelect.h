#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CEvent;
namespace plat::spine {
class SkeletonAnimation;
class TrackEntry;
} // namespace plat::spine

// The race choice before a first character (1076): one skeleton shows both races; touching a race plays
// its entry animation, whose first skeleton event reveals the race's view (its create and back buttons
// among eleven controls); back plays the exit animation and returns to the overview. A race the chosen
// server closed shows its notice and cannot be entered.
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
    // 0 the overview, 1 or 2 a race's view; other values change nothing.
    void SetRaceSelect(int choice);
    int GetRaceSelect() const { return m_nRaceChoice; }
    void SetButtonInvisible();
    // The chosen server's race limit (user default "LastServerIndex"): 1 closes race 1, 2 race 2.
    void SetRaceCreateLimit();
    void CompleteListener(plat::spine::TrackEntry* entry);
    void ViewListener(plat::spine::TrackEntry* entry);

    plat::spine::SkeletonAnimation* GetSkeleton() const { return m_pRaceSkeleton; }
    const std::vector<std::string>& GetTextures() const { return m_vRaceTexture; }

protected:
    ~CWndRaceSelect() override;

private:
    void Enter(int race);
    void Leave(int race);
    void OnButton_ButtonRace();
    void OnButton_Button1();
    void ShowNode(int id, bool visible);
    void SetButtonEnabled(int id, bool enabled);
    // The name of track 0's current animation, "" without one.
    std::string CurrentAnimation();

    plat::spine::SkeletonAnimation* m_pRaceSkeleton = nullptr; // a child at z 2
    int m_nRaceSlot = 0;
    int m_nRaceChoice = 0;
    plat::scene::Node* m_aSlayerNode[kViewControls] = {};
    plat::scene::Node* m_aVampireNode[kViewControls] = {};
    std::vector<std::string> m_vRaceTexture;
};
