#pragma once
// Makers of effects and hit displays for tests that note every call instead of showing it.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "world/HitDisplay.h"
#include "world/HudEvents.h"
#include "world/WorldEffects.h"

namespace umbtest {

// One effect asked of the maker: what kind, the effect or item id, the motion or attack index, the two
// objects and the position it was given.
struct Asked {
    std::string kind;
    int id;
    int index;
    const CObj2D* first;
    const CObj2D* second;
    CVector3 position;
    bool operator==(const Asked&) const = default;
};
inline void PrintTo(const Asked& a, std::ostream* os) {
    *os << a.kind << " " << a.id << " [" << a.index << "] at (" << a.position.x << ", " << a.position.y << ", "
        << a.position.z << ")" << (a.first ? " with a first object" : "") << (a.second ? " with a second object" : "");
}

class CNotingEffects : public IWorldEffects {
public:
    void AddSfx(CZone2D*, int id, int motion, CObj2D* owner, CObj2D* other, const CVector3& position, int, int, int,
                bool) override {
        asked.push_back({"sfx", id, motion, owner, other, position});
    }
    void AddInstantSfx(CZone2D*, int id, const CVector3& position) override {
        asked.push_back({"instant", id, 0, nullptr, nullptr, position});
    }
    void AddInstantSfxWithSpi(CZone2D*, int id, int motion, const CVector3& position) override {
        asked.push_back({"instant", id, motion, nullptr, nullptr, position});
    }
    void AddItemUseSfx(CZone2D*, int item, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                       const CVector3&, int attackIndex, int) override {
        asked.push_back({"item use", item, attackIndex, target, user, targetPosition});
    }
    void AddFakeSkillSfx(CZone2D*, int item, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                         const CVector3&, int attackIndex, int) override {
        asked.push_back({"skill", item, attackIndex, target, user, targetPosition});
    }
    CModelNode* AddModelNodes(plat::scene::Node*, int, int, int, int, bool, bool*, std::function<void()>) override {
        return nullptr;
    }
    void RemoveModelNodes(plat::scene::Node*) override {}
    CFloorEffect* CreateFloorEffect(CMover2D*, int) override { return nullptr; }
    CFloorEffect* CreatePetFloorEffect(CMover2D* pet) override {
        petRings.push_back(pet);
        return nullptr;
    }
    void DestroyFloorEffect(CFloorEffect*) override {}
    void AddAfterImage(CMover2D*, unsigned) override { ++afterImages; }
    void AddFragment(CZone2D*, const CVector3& position, int category, int index, int motion, int, float) override {
        asked.push_back({"fragment " + std::to_string(category) + " " + std::to_string(motion), index, 0, nullptr,
                         nullptr, position});
    }
    CEnvironmentalEff* AttachEnvironment(plat::scene::Node*, int) override { return nullptr; }
    void ReleaseEnvironment(CEnvironmentalEff*) override {}
    void AddDebuffMark(const CVector3&, int) override {}
    void UpdateHitNumbers(float, CUser2D*) override {}

    std::vector<Asked> asked;
    int afterImages = 0;
    std::vector<const CMover2D*> petRings; // the movers a pet's tier ring was asked for
};

// The skill panel as the hit decisions and the messages see it: whether the last skill came straight
// from its button, and the result messages and gain balloons it was asked to show.
struct CNotingPanel final : ISkillPanelListener {
    bool IsDirectUseSkill() override { return direct; }
    void ClearDirectUseSkill() override { direct = false; }
    void OnRaceSkillStateChanged() override { ++raceChecks; }
    void OnOutrageSkillShown(bool show) override { outrage.push_back(show); }
    void OnSkillEnableCheck() override { ++enableChecks; }
    void OnDeath() override {}
    void OnCommandResult(int result) override { results.push_back(result); }
    void OnCoolTimeStarted(plat::scene::Node*) override {}
    void OnCoolTimeRefresh(int) override {}
    void SetPendingClickSlot(int) override {}
    void OnShortcutsRead() override {}
    bool UseShortcut(const CShortcut&, bool) override { return false; }
    void ShowSystemBalloon(const std::string&, float, bool) override {}
    void ShowItemBalloon(const std::string&, float, bool, const CItem*) override {}
    void ShowGainBalloon(int kind, const std::string& text, float) override { balloons.emplace_back(kind, text); }
    void OnHitComboExp(int) override {}
    void OnDamageComboExp(int) override {}

    bool direct = false;
    std::vector<int> results;
    int raceChecks = 0;
    int enableChecks = 0;
    std::vector<bool> outrage;
    std::vector<std::pair<int, std::string>> balloons;
};

// The field quick menu as the HUD asks it: its gate's answer (and each time it was asked, with or
// without saying why) and the ride button's states set.
struct CNotingQuickMenu final : IQuickMenuListener {
    void OnPlayerArrived() override {}
    void OnJoinZone() override {}
    void OnBattlePowerChanged() override {}
    bool IsClickMainMenuOpen(bool ask) override {
        asked.push_back(ask);
        return open;
    }
    void SetRideEnabled(bool enabled) override { ride.push_back(enabled); }
    bool open = true;
    std::vector<bool> asked, ride;
};

// The miss labels and hit effects a hit display was asked for.
class CNotingHitDisplay : public CHitDisplay {
public:
    struct Miss {
        CVector3 position;
        bool onOther;
        bool operator==(const Miss&) const = default;
        friend void PrintTo(const Miss& m, std::ostream* os) {
            *os << "miss at (" << m.position.x << ", " << m.position.z << ")" << (m.onOther ? " on another" : "");
        }
    };
    void AddHit(const CVector3&, int, bool, int, unsigned, bool, int, bool) override {}
    void AddCritical(const CVector3&, bool, unsigned, bool, bool) override {}
    void AddMiss(const CVector3& position, bool onOther, unsigned, bool, bool) override {
        misses.push_back({position, onOther});
    }
    void AddHitSfx(int, CCtrl2D*, CCtrl2D*) override {}
    struct Currency {
        ECurrency kind;
        unsigned value, colour;
        bool operator==(const Currency&) const = default;
    };
    void AddCurrency(ECurrency kind, const CVector3&, unsigned value, unsigned colour) override {
        currencies.push_back({kind, value, colour});
    }

    std::vector<Miss> misses;
    std::vector<Currency> currencies;
};

} // namespace umbtest
