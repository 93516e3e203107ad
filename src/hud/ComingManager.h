#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

namespace plat::scene {
class ParticleSystem;
}
class CItem;
class CComingItem;
class CUser2D;
struct PROPQUEST;

// The UI layer's frame (id 43, z order 898) that sequences the fly-ins of gained items into the HUD's
// inventory button and, when the level changes while one is flying, plays its own short level-up
// afterwards. No operation of the system queues a fly-in yet (AddItem and AddQuestIcon take their
// arguments and do nothing), so IsComingItem stays false and a level change plays the UI layer's
// celebration at once.
class CComingManager : public CFrameLayer {
public:
    static constexpr int kFrameId = 43;
    static constexpr int kZOrder = 898;
    static constexpr float kStagger = 0.4f;

    static CComingManager* create();
    static CComingManager* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    int GetFrameId() const override { return kFrameId; }
    bool init() override;
    bool Initialize(plat::scene::Node*, unsigned long) override { return true; }
    ~CComingManager() override;

    void AddItem(CItem*) {}
    void AddQuestIcon(PROPQUEST*, bool) {}
    void AddQuestIcon(int, int, bool) {}
    bool IsComingItem() const { return m_bComingItem; }
    void SetLevelUp(bool on) { m_bLevelUp = on; }
    // The deferred level-up: the sprite-pack animation on the UI layer and the level-up sound, then
    // (after 1.5 s, or at once when asked) the better-equipment offer. Nothing while no fly-in is
    // flagged.
    void LevelUpEffect(bool immediate);
    void OnQuestActionEnd() { LevelUpEffect(false); }
    // With a player, the better-equipment offer for its new level; then the dialog flags and the fly-in
    // flag are cleared.
    void QuestDialogAndWindowShowEx();
    // The field menus' offer of better equipment a user may now wear (none registered: no offer).
    using BetterItemOffer = void (*)(CUser2D* user);
    static void SetBetterItemOffer(BetterItemOffer offer);
    static BetterItemOffer GetBetterItemOffer();
    void QuestDialogAndWindowShow() { m_bQuestDialog[0] = m_bQuestDialog[1] = false; }
    // Starts the queued fly-in at the next index, 0.4 s later per place in the queue.
    void IsNeedNext();
    // Retires the fly-in at the queue's front; any other changes nothing.
    void AniComplete(CComingItem* item);
    void AnimationBegin() {}
    void AnimationEnd() {}

    // The queue as it stands (what a caller queued), and the next index.
    std::vector<CComingItem*>& GetQueue() { return m_vecQueue; }
    int GetNextIndex() const { return m_nNextIndex; }
    void SetNextIndex(int index) { m_nNextIndex = index; }
    // Flags a fly-in as on screen (the queueing entry points would).
    void SetComingItem(bool on) { m_bComingItem = on; }
    bool IsLevelUpPending() const { return m_bLevelUp; }

    static CComingManager* m_pInstance;

private:
    int m_nNextIndex = 0;
    std::vector<CComingItem*> m_vecQueue;
    std::vector<CItem*> m_vecItems;
    bool m_bLevelUp = false;
    bool m_bQuestDialog[2] = {false, false};
    bool m_bComingItem = false;
};

// One gained item's fly-in: the shortcut-style icon that pops up at the bottom centre of the HUD,
// spins and flies on a curve into the menu bar's inventory button.
class CComingItem : public CBaseControl {
public:
    static constexpr int kCountLabelTag = 24;

    static CComingItem* create();
    ~CComingItem() override;
    bool init() override;

    // Shows the item on the icon button with its decoration (its border and sockets, no count hiding,
    // no crystal label, no new-item mark); the picture is the one the item's icon number names.
    void SetItem(CItem* item);
    // Shows a quest reward: 0 experience, 1 gold, 2 medal, 3 contribution, 4 coin, 5 sapphire; the large
    // icon shows the count, the small one none. A kind without a picture of that size changes nothing.
    void SetItemQuest(int kind, int count, bool large);
    // The button shows the picture, its count label (tag 24) the count with commas, hidden at 1 or less.
    static void UpdateShortcutQuest(plat::scene::Node* button, const std::string& path, int count);
    // The star tail that follows the flying icon and the star burst at a point (removed when it is over).
    void SetParticleTail();
    void SetParticleExplosion(const plat::core::Vec2& point, float life);
    void SetCharacterExplosion() {}

    // Starts after the delay: the sound, 0.3 s of spin and growth at the start point, then the curve.
    virtual void AnimationBegin(float delay);
    void StepFirst(plat::scene::Node*);
    void StepSecond(plat::scene::Node*);
    void StepThird(plat::scene::Node*);
    void Destroy();
    void PlayEffectSound();
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }

    // Where a fly-in ends: the centre of the menu bar's inventory button, which the menus floor tells
    // when it has the button (false: none).
    using InventoryButtonCentre = bool (*)(plat::core::Vec2& centre);
    static void SetInventoryButtonCentre(InventoryButtonCentre centre);
    static InventoryButtonCentre GetInventoryButtonCentre();

    const plat::core::Vec2& GetStartPoint() const { return m_vStart; }
    const plat::core::Vec2& GetTargetPoint() const { return m_vTarget; }
    plat::scene::Node* GetButton() const { return m_pButton; }

    plat::scene::ParticleSystem* GetTail() const { return m_pTail; }
    plat::scene::ParticleSystem* GetBurst() const { return m_pBurst; }
    int GetItemIndex() const { return m_nItemIndex; }

private:
    void DropParticles();

    plat::scene::Node* m_pButton = nullptr;
    plat::scene::ParticleSystem* m_pTail = nullptr;  // retained
    plat::scene::ParticleSystem* m_pBurst = nullptr; // retained
    plat::scene::Node* m_pHolder = nullptr;
    plat::core::Vec2 m_vStart, m_vTarget;
    int m_nItemIndex = 0;
};
