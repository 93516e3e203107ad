/*
 * Collects gems of one grade in slots, sends them off to be combined and presents the gem that
 * results. Each slot has two halves, a control that shows whether it is filled and an id used to
 * find the gem, and SetItem and ItemClear keep them in step. Filling the last slot enables the
 * button, and OnSynthesize sends the ids. The answer enters at OnSocketSynthesis, which prepares a
 * hidden result window and starts a white flash; OnEndAnimation then reveals the window and
 * empties the slots.
 */
#include "enhance/TabSocketSynthesis.h"

#include "controls/LabelControl.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "enhance/EnhanceHooks.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/TabEnhanceSocketCreate.h"
#include "enhance/WndEnhance.h"
#include "features/PropGem.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/ValueControls.h"
#include "platform/scene/actions.h"
#include "platform/scene/layer.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/SoundPlayer.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CTabSocketSynthesis, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSocketSynthesisResult, CFrameLayer)

namespace {

void Alert(const char* key) {
    CWndAlert::OpenWindow(LocalText(key), 1, nullptr, 300, 144, false, true, false, 0);
}

void PlayFile(const char* file) {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->Play(std::string(file), 1.0f, false);
}

// Scaled up far beyond its own size so that it covers the view. The layer is not attached to
// anything yet: the caller adds it to a node, and must accept null.
plat::scene::LayerColor* WhiteLayer() {
    plat::scene::LayerColor* layer = plat::scene::LayerColor::create(plat::core::Color4B(255, 255, 255, 255));
    if (layer) layer->setScale(10000.0f);
    return layer;
}

} // namespace

CTabSocketSynthesis::~CTabSocketSynthesis() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabSocketSynthesis::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : kSlotEffects)
        if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(id)) {
            effect->SetAutoRemove(false);
            effect->Start();
        }
    // Stops the slot effects started just above and leaves the button disabled and the cost at 0,
    // the state of an empty tab.
    for (int s = 0; s < kSlots; ++s) ItemClear(s);
    if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(kBaseEffect)) {
        effect->Start();
        effect->SetAutoRemove(false);
    }
    for (int id : kResultEffects)
        if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(id)) {
            effect->SetAutoRemove(false);
            effect->Stop();
        }
    // The flash layer stays attached at opacity 0 and is reused for each result.
    if ((m_pFlash = WhiteLayer())) {
        addChild(m_pFlash);
        m_pFlash->setOpacity(0);
    }
    return built;
}

// Does not check its argument: callers must pass 0 to kSlots - 1. A slot whose control is missing
// counts as empty.
bool CTabSocketSynthesis::Filled(int slot) const {
    auto* control = Control<CItemControl>(kSlotControls[slot]);
    return control && !control->IsEmpty();
}

CItem* CTabSocketSynthesis::GetRegItem(int slot) const {
    return slot >= 0 && slot < kSlots ? enhance_player::Item(m_anGemId[slot]) : nullptr;
}

int CTabSocketSynthesis::GetRegItemSize() const {
    int filled = 0;
    for (int s = 0; s < kSlots; ++s) filled += Filled(s) ? 1 : 0;
    return filled;
}

int CTabSocketSynthesis::GetEmptySlot() const {
    for (int s = 0; s < kSlots; ++s)
        if (!Filled(s)) return s;
    return -1;
}

// The first filled slot whose gem can still be found sets the grade and the price. That need not
// be slot 0, since clearing a slot leaves a gap: with slot 0 emptied, the gem in slot 1 takes
// over.
CItem* CTabSocketSynthesis::GetBaseItem() const {
    for (int s = 0; s < kSlots; ++s)
        if (CItem* gem = GetRegItem(s); Filled(s) && gem && gem->GetProp()) return gem;
    return nullptr;
}

int CTabSocketSynthesis::GetBaseGrade() const {
    CItem* base = GetBaseItem();
    return base ? base->GetProp()->grade : -1;
}

// Counts the slots that hold this stack's id, since several gems of one stack may be registered
// side by side.
int CTabSocketSynthesis::GetRegItemSum(CItem* gem) const {
    int sum = 0;
    for (unsigned id : m_anGemId) sum += gem && id == gem->GetId() ? 1 : 0;
    return sum;
}

// Decides whether one more gem of this stack may be registered, and tells the player why not. A
// null gem or one without a record is refused silently.
bool CTabSocketSynthesis::IsAbleRegItem(CItem* gem) {
    if (!gem || !gem->GetProp()) return false;
    if (GetEmptySlot() < 0) {
        Alert("보석 합성 슬롯이 가득 찼습니다.");
        return false;
    }
    // The first gem may be of any grade; those after it must match.
    if (GetRegItemSize() > 0 && gem->GetProp()->grade != GetBaseGrade()) {
        Alert("등록된 보석과 동일한 등급의 보석을 등록해주세요.");
        return false;
    }
    // A stack of 3 with 2 gems already in slots passes, as 2 is less than 3; once the third is in,
    // the stack is refused.
    if (GetRegItemSum(gem) < gem->GetItemSum()) return true;
    Alert("해당 아이템은 모두 등록된 상태입니다.");
    return false;
}

// The check has made sure that an empty slot exists, so GetEmptySlot cannot return -1 here. The
// sound plays only for an accepted gem.
bool CTabSocketSynthesis::SetItem(CItem* gem) {
    if (!IsAbleRegItem(gem)) return false;
    SetItem(GetEmptySlot(), gem);
    PlayFile("sound_ui_item_use_jewel.mp3");
    return true;
}

void CTabSocketSynthesis::SetItem(int slot, CItem* gem) {
    if (slot < 0 || slot >= kSlots || !gem) return;
    m_anGemId[slot] = gem->GetId();
    if (auto* control = Control<CItemControl>(kSlotControls[slot])) {
        control->SetItem(gem, true, true, false, false, false);
        control->SetItemNum(1);
    }
    ShowControl(kClearButtons[slot], true);
    if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(kSlotEffects[slot])) effect->Start();
    // Comes after the id and the control are set, because the check reads both to find empty slots
    // and the price.
    CheckGold();
}

// With a slot empty nothing can be combined, so the button and the cost are reset whichever slot
// it is.
void CTabSocketSynthesis::ItemClear(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    if (auto* control = Control<CItemControl>(kSlotControls[slot])) control->SetEmpty();
    ShowControl(kClearButtons[slot], false);
    if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(kSlotEffects[slot])) effect->Stop();
    if (auto* button = Control<CBaseControl>(kSynthesize)) button->SetEnabled(false);
    if (auto* gold = Control<CGoldControl>(kGold)) gold->SetGold(0);
    // The gem is looked up before its id is erased, because the gem list needs it to take one
    // back. A slot that was already empty, or whose gem is gone, leaves the list alone.
    CItem* gem = GetRegItem(slot);
    const bool held = m_anGemId[slot] != 0;
    m_anGemId[slot] = 0;
    if (held && gem) UpdateGemList(gem);
}

// Returns one gem to the list beside the slots: to its row if there is one, otherwise by having
// the list deal with a row it no longer shows.
void CTabSocketSynthesis::UpdateGemList(CItem* gem) {
    CTabEnhanceSocketCreate* sockets = CTabEnhanceSocketCreate::GetInstance();
    if (!sockets) return;
    if (CTabEnhanceSocketListPanel* row = sockets->GetGemPanel(gem))
        row->UpdateItemCount(1);
    else
        sockets->AddDeleteGemPanel(gem);
}

// The price depends on the kind and grade of the base gem alone, even if the other slots hold
// different kinds, and passes through the event hook last. Without a base gem or with a grade of 0
// or less it is 0.
int CTabSocketSynthesis::GetNeedGold() const {
    CItem* base = GetBaseItem();
    CPropGem* gems = CPropGem::GetInstance();
    if (!base || !gems || base->GetProp()->grade <= 0) return 0;
    return CEnhanceHooks::EventValue(10, gems->GetGemCost(base->GetProp()->itemKind, base->GetProp()->grade));
}

// Starts from cost 0 and a disabled button, and goes on only when no slot is empty. It does not
// look at the player's gold; OnSynthesize does that at the tap.
void CTabSocketSynthesis::CheckGold() {
    auto* gold = Control<CGoldControl>(kGold);
    auto* button = Control<CBaseControl>(kSynthesize);
    if (gold) gold->SetGold(0);
    if (button) button->SetEnabled(false);
    if (GetEmptySlot() >= 0) return;
    if (gold) gold->SetGold(GetNeedGold());
    if (button) button->SetEnabled(true);
}

void CTabSocketSynthesis::OnSynthesize() {
    CWallet* wallet = CWallet::GetInstance();
    if (!wallet || !wallet->CheckGold(GetNeedGold(), true)) return;
    std::vector<unsigned long> ids;
    for (int s = 0; s < kSlots; ++s) {
        // One slot without a gem cancels the whole request. Ids may repeat: two gems from stack 57
        // put 57 in the list twice.
        if (!Filled(s) || !m_anGemId[s]) return;
        ids.push_back(m_anGemId[s]);
    }
    // The slots stay filled after sending; they are emptied when the result's animation ends.
    CNetMsgItem::GetInstance()->SendGemSynthesis(ids);
}

void CTabSocketSynthesis::OnShortcutClick(plat::core::Ref*, int position, int) {
    CWndEnhance* window = CWndEnhance::GetInstance();
    CInventoryControl* grid = window ? window->GetInventory() : nullptr;
    CItem* item = grid ? grid->GetItem(position) : nullptr;
    if (!item) return;
    if (item->IsGem())
        SetItem(item);
    else
        CWndItemTooltip::OpenWindow(12, item, this, nullptr, nullptr);
}

void CTabSocketSynthesis::OnSocketSynthesis(bool success, int gemIndex) {
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
    CItem made(gemIndex);
    OPEN_UIFRAME("CWndSocketSynthesisResult", 0, true, true);
    // Make hides the window while filling it, so the result is not seen until OnEndAnimation.
    if (CWndSocketSynthesisResult* result = CWndSocketSynthesisResult::GetInstance()) result->Make(&made, success);
    for (int id : kResultEffects)
        if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(id)) effect->Start();
    if (m_pFlash) {
        // Ends a flash still running from an earlier result, so its callback does not fire during
        // this one. The new flash waits 0.6 seconds and brightens for 0.4, so OnEndAnimation runs
        // after 1 second.
        m_pFlash->stopAllActions();
        m_pFlash->setOpacity(0);
        // The tab outlives its flash: the end is looked up again rather than held.
        m_pFlash->runAction(plat::scene::Sequence::create(
            plat::scene::DelayTime::create(0.6f), plat::scene::FadeIn::create(0.4f), plat::scene::CallFunc::create([] {
                if (CTabSocketSynthesis* tab = GetInstance()) tab->OnEndAnimation();
            }),
            nullptr));
    } else {
        // Without a flash layer the end is run at once, as the result window would otherwise stay
        // hidden and the slots full.
        OnEndAnimation();
    }
    PlayFile("sound_ui_item_jewel_compose_01.mp3");
}

void CTabSocketSynthesis::OnEndAnimation() {
    for (int id : kResultEffects)
        if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(id)) effect->Stop();
    if (m_pFlash) m_pFlash->setOpacity(0);
    if (CWndSocketSynthesisResult* result = CWndSocketSynthesisResult::GetInstance()) {
        // Takes over from the tab's flash: that one has just gone from full white to invisible,
        // and a new layer above the result's contents fades out, so the window emerges from the
        // white.
        if (plat::scene::LayerColor* white = WhiteLayer()) {
            result->addChild(white, 100);
            white->runAction(plat::scene::FadeOut::create(0.4f));
        }
        result->UpdateResultAni();
    }
    if (CWndEnhance* window = CWndEnhance::GetInstance()) {
        window->ItemAllSetting();
        window->UpdateItemChangeCheck(false);
        window->UpdateStatus();
    }
    // The slots are emptied only now, so the gems stay in view throughout the flash.
    RefreshInfo();
}

void CTabSocketSynthesis::RefreshInfo() {
    for (int s = 0; s < kSlots; ++s) ItemClear(s);
    // Runs after the slots are empty, so the list is brought up to date with no gem registered any
    // more.
    if (CTabEnhanceSocketCreate* sockets = CTabEnhanceSocketCreate::GetInstance()) sockets->UpdateGemList();
}

void CTabSocketSynthesis::RefreshBaseAni() {
    if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(kBaseEffect)) {
        effect->Stop();
        effect->Start();
    }
}

bool CTabSocketSynthesis::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabSocketSynthesis> kTaps[] = {{kSynthesize, &CTabSocketSynthesis::OnSynthesize}};
    if (!event) return true;
    if (DispatchTap(this, event, kTaps)) return true;
    // The slots' clear buttons, by the slot.
    const int id = event->GetControlId();
    // The position in the array is the slot number; ItemClear accepts a slot that is already
    // empty.
    for (int s = 0; s < kSlots; ++s)
        if (id == kClearButtons[s]) ItemClear(s);
    return true;
}

// ---- result window ------------------------------------------------------------------------------------

CWndSocketSynthesisResult::~CWndSocketSynthesisResult() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSocketSynthesisResult::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : {static_cast<int>(kEffect1), static_cast<int>(kEffect2)})
        if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(id)) effect->SetAutoRemove(false);
    return built;
}

// Fills the window but leaves it invisible; UpdateResultAni shows it later. A gem without a record
// changes nothing, not even the visibility.
void CWndSocketSynthesisResult::Make(CItem* gem, bool) {
    const PropItem* prop = gem ? gem->GetProp() : nullptr;
    if (!prop) return;
    setVisible(false);
    if (auto* slot = Control<CItemControl>(kItem)) slot->SetItem(gem, true, true, false, false, false);
    if (auto* name = Control<CLabelControl>(kName)) {
        name->SetString(gem->GetName(true));
        name->SetColor(CColorDefs::GetTextColor(prop->grade));
    }
    // Only the first attribute of the gem's record is shown, as its name, a space and the
    // formatted value.
    const ItemAttrModif& option = prop->attrModif[0];
    if (auto* label = Control<CLabelControl>(kOption))
        label->SetString(CScript::GetAttribute(option.nAttribute) + " " +
                         CScript::GetOptionNumberString(option.nAttribute, option.nValueType,
                                                        static_cast<float>(option.dValue), true));
}

// Second half of the presentation, called at the end of the flash: effects, window and sound start
// together.
void CWndSocketSynthesisResult::UpdateResultAni() {
    for (int id : {static_cast<int>(kEffect1), static_cast<int>(kEffect2)})
        if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(id)) effect->Start();
    setVisible(true);
    PlayFile("sound_ui_item_jewel_compose_02.mp3");
}

bool CWndSocketSynthesisResult::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndSocketSynthesisResult> kTaps[] = {{kClose, &CWndSocketSynthesisResult::Delete}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallTabSocketSynthesis() {
    INSTALL_RTTI_CLASS(CTabSocketSynthesis);
    INSTALL_FRAME_WINDOW(CWndSocketSynthesisResult, CWndSocketSynthesisResult::kFrameId);
}
