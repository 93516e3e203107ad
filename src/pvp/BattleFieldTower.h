#pragma once
#include "world/TriggerController.h"

class CAniSpritePack;
class CPanelProgressBar;

// The tower the two sides fight over in the battlefield zones (class type 29). Its motion is the side
// holding it (0 none, 1 red, 2 blue); a change of hands plays a red or blue effect, one at a time; it
// carries the capture bar while a capture runs. A new tower becomes the battlefield's tower, and the
// battlefield forgets it when it goes.
//
// Full record: the trigger controller's, then u8 side. Surrounding record: the trigger controller's,
// then u8 side, bool handling.
class CBattleFieldTower : public CTriggerController {
public:
    static constexpr int kClassType = 29;

    CBattleFieldTower();
    ~CBattleFieldTower() override;

    void Serialize(CAr& ar) override;
    void SerializeAround(CAr& ar) override;
    // The item record has no hit sound: a struck tower plays nothing.
    void PlayHitSound(int itemIndex, bool) override;

    // The motion of the side holding it, and the side's change effect.
    void ChangeSectionPosWithMotion();
    // "s_tower_blue00.bin" for side 2, else "s_tower_red00.bin"; none while one still plays.
    void ShowChangeEffect(int side);
    // Takes a bar just made: a child anchored (0, 0.5), moved by (-70, +90); gone when it completes.
    void SetProgressBar(CPanelProgressBar* bar);
    void DestroyProgressBar();

    int m_nSide = 0;
    bool m_bHandling = true;
    CAniSpritePack* GetChangeEffect() const { return m_pChangeEffect; }
    CPanelProgressBar* GetProgressBar() const { return m_pProgressBar; }

private:
    CAniSpritePack* m_pChangeEffect = nullptr;
    CPanelProgressBar* m_pProgressBar = nullptr;
};
