#pragma once
#include <list>

#include "ui/BaseControl.h"

class CBadge;
namespace plat::scene {
class Node;
}

// The player's total combat power in digit images. A new value first flashes sixteen random numbers of
// its length, each shown a little longer than the one before (the first at once, the gap growing from
// 0.03 s by 0.0015 s a flash), then settles on the value 0.6075 s after it came.
class CAttackPowerBaseMgr : public CBaseControl {
public:
    static constexpr int kFlashes = 16;
    static constexpr float kFirstGap = 0.03f;
    static constexpr float kGapGrowth = 0.0015f;
    static constexpr const char* kDigits = "main_ui/character_status/mainui_number_image.png";

    static CAttackPowerBaseMgr* create();

    // Nothing when `change` is 0; otherwise the flashes start again for the new value.
    void SetTotalAttackPower(int value, int change);
    void SetTotalAttackPowerAni(int value, int& width);
    // A flash is due: the one waiting first goes, the next one shows, and after the last the value.
    void AniComplete(plat::scene::Node* sender, void* flash);
    void TotalAttackPowerDeleteAll();
    void CreateBadge();
    void InitImage() {}

    // The range a flash of an n-character value is drawn from: [10^(n-1), 10^n), worked out in 64 bits
    // and held inside an int (ten digits and more would not fit).
    static void FlashRange(int characters, int& low, int& high);

    plat::scene::Node* GetNumber() const { return m_pNumber; }
    const std::list<plat::scene::Node*>& GetFlashes() const { return m_listFlash; }
    void SetAnimateFirst(bool on) { m_bAnimateFirst = on; }

    ~CAttackPowerBaseMgr() override;

private:
    plat::scene::Node* m_pNumber = nullptr;
    CBadge* m_pBadge = nullptr;
    std::list<plat::scene::Node*> m_listFlash;
    bool m_bAnimateFirst = true;
    bool m_bFirstValue = true;
};
