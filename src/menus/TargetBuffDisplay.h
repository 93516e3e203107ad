#pragma once
#include <cstdint>

#include "ui/BaseControl.h"

class CPanelBuff;
class CUser2D;

// The buff icons of the selected target, inside the target bar: every frame the selection's buff list
// is mirrored into a strip of 6 x 3 icons, a new selection empties the strip first, and the buff
// messages about movers other than the player reach the strip. For a selected player the bible-war
// buffs its race earned are added to the client's copy of its buff list while they are switched on.
class CWndTargetBuffDisplay : public CBaseControl {
public:
    static CWndTargetBuffDisplay* create();
    static CWndTargetBuffDisplay* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    ~CWndTargetBuffDisplay() override;
    bool init() override;

    // The selection's buffs into the strip; nothing without a selection or its buff list.
    void OnUpdate(float dt) override;
    void Refresh();
    void DeleteBuffItem(int kind, uint64_t key);
    void UpdateBuffItem(float seconds, int kind, uint64_t key);
    CPanelBuff* GetStrip() const { return m_pStrip; }

private:
    static CWndTargetBuffDisplay* m_pInstance;
    CPanelBuff* m_pStrip = nullptr;
};

// What the bible war adds to a selected player's buffs: the floor above that keeps the war registers it.
// Called with the selected player on every refresh.
using TargetBibleBuffs = void (*)(CUser2D* selected);
void SetTargetBibleBuffs(TargetBibleBuffs apply);
