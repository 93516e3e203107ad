/*
 * Shows how a strengthening attempt ended and reacts to the player's touch. The result popup draws
 * from state set beforehand: SetCurEnhanceLevel stores the old level and SetSelectedIconItem the
 * item's id, and ResultProcess then picks success or failure and passes it through Effect to
 * SetLabelEffect, which reads both. If the old level is not set first, the popup reports 0. The
 * overlay is simpler: ResultProcess shows it, and its first touch calls the tab's
 * TouchResultProcess. Both windows guard their closing with a flag, so a second touch does
 * nothing.
 */
#include "enhance/EnhanceResultPopups.h"

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "enhance/TabEnhanceStrengthen.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/ItemTooltip.h"
#include "platform/scene/sprite.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/SoundPlayer.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "world/User2D.h"

using plat::core::Color3B;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndMainEnhance01StrengthenNew2, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainEnhance01StrengthenNew3, CFrameLayer)

namespace {

void PlaySound(int id) {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(id, 1.0f, false);
}

// Builds the prefix in a fixed order, level before the belonging mark: a belonging item at level 7
// gives "+7 ", the localized mark, then the name. Level 0 adds no prefix. The item must not be
// null.
std::string NameLine(CItem* item) {
    std::string name;
    if (item->GetEnhanceLevel() > 0) name = StringFormat("+%d ", item->GetEnhanceLevel());
    if (item->IsBelonging()) name += LocalText("[귀속]");
    return name + item->GetName(true);
}

} // namespace

// ---- the result popup ------------------------------------------------------------------------------------

CWndMainEnhance01StrengthenNew2::~CWndMainEnhance01StrengthenNew2() {
    // Clears the shared pointer only when it still refers to this window, so destroying an old
    // popup does not unregister a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndMainEnhance01StrengthenNew2::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    ShowControl(kFailMark, false);
    ShowControl(kSuccessMark, false);
    m_pCheck = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "ui_enhance_00_select_item_check_icon.png"),
                                           plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    // The check mark stays hidden until OnControl moves it onto a touched material slot.
    if (m_pCheck) {
        m_pCheck->setVisible(false);
        m_pCheck->setScale(1.15f);
        addChild(m_pCheck, 1);
    }
    SetSelectedIconItem(nullptr);
    // Effect finds these particles by id and starts them later, so they must be idle now and must
    // not remove themselves.
    for (int id : {static_cast<int>(kSuccessParticle), static_cast<int>(kFailParticle)})
        if (FRKParticleNode3D* particle = Control<FRKParticleNode3D>(id)) {
            particle->Stop();
            particle->SetAutoRemove(false);
        }
    return built;
}

// Looks the item up again on each call instead of keeping a pointer, which could dangle once the
// item leaves the packs. Id 0 means no item is shown.
CItem* CWndMainEnhance01StrengthenNew2::ShownItem() const {
    CUser2D* player = CUser2D::GetActiveUser();
    return player && m_nShownId ? player->GetContainer()->GetItem(m_nShownId) : nullptr;
}

// Null forgets the id and blanks the slot and its labels. Otherwise the method fills in the item
// and compares its level with the one the chosen material leads to, which decides the confirm
// button and the text of label 1407.
void CWndMainEnhance01StrengthenNew2::SetSelectedIconItem(CItem* item) {
    m_nShownId = item ? item->GetId() : 0;
    auto* slot = Control<CItemControl>(kItem);
    if (!item) {
        if (slot) slot->SetEmpty();
        for (int id : {static_cast<int>(kName), static_cast<int>(kLevelBefore), 1404, 1407})
            SetControlText<CLabelControl>(id, "");
        return;
    }
    if (slot) {
        slot->SetItem(item, true, true, false, false, false);
        slot->SetTooltip(false);
    }
    SetControlText<CLabelControl>(kName, NameLine(item));
    if (auto* label = Control<CLabelControl>(kName))
        label->SetColor(CColorDefs::GetTextColor(item->GetProp() ? item->GetProp()->grade : 0));
    // This label holds the record's reqLevel only until a result arrives; SetLabelEffect then
    // overwrites it.
    SetControlText<CLabelControl>(kLevelBefore, IntToStr(item->GetProp() ? item->GetProp()->reqLevel : 0));
    SetControlText<CLabelControl>(1404, "");
    SetControlText<CLabelControl>(1407, "");
    // Labels 1404 and 1407 preview the first effect line now and at the material's level. They are
    // also the first two entries of kBeforeLines, so SetLabelEffect clears and reuses them.
    const std::vector<std::string> now = CTabEnhanceStrengthen::GetEffectInfoWithNum(item, item->GetEnhanceLevel());
    if (!now.empty()) SetControlText<CLabelControl>(1404, now[0]);
    // The level the chosen material leads to (value 14 of its record); without a material, 0. A fresh
    // popup has none chosen, so the item cannot go on from here.
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* material = m_nMaterialIndex != 0 && items ? items->GetPropItem(m_nMaterialIndex) : nullptr;
    const int limit = material ? material->GetValue(14) : 0;
    ShowControl(1407, true);
    CUser2D* player = CUser2D::GetActiveUser();
    // With none of the chosen material held, label 1407 is hidden. The text written to it further
    // down stays unseen, since nothing after this shows it again.
    if (player && material && player->GetContainer()->SumItemNum(m_nMaterialIndex, true, false, false) == 0)
        ShowControl(1407, false);
    auto* confirm = Control<CBaseControl>(kConfirm);
    // The material must lead above the current level. With a limit of 7, an item at 7 is refused,
    // while one at 5 gets the button enabled and the effect line for level 7.
    if (item->GetEnhanceLevel() >= limit) {
        SetControlText<CLabelControl>(1407, LocalText("강화 불가"));
        if (confirm) confirm->SetEnabled(false);
    } else if (!material) {
        if (confirm) confirm->SetEnabled(false);
    } else {
        if (auto* label = Control<CLabelControl>(1407)) label->SetColor(Color3B(128, 128, 255));
        if (confirm) confirm->SetEnabled(true);
        const std::vector<std::string> next = CTabEnhanceStrengthen::GetEffectInfoWithNum(item, limit);
        if (!next.empty()) SetControlText<CLabelControl>(1407, next[0]);
    }
}

// Codes 0 and 512 both count as success and reach Effect as 0. Otherwise a bit of 0xC3C (4, 8, 16,
// 32, 1024 or 2048) means failure: 516 is not 512 and contains 4, so it fails. A code such as 64
// matches neither test and leaves marks, labels and sound as they were.
void CWndMainEnhance01StrengthenNew2::ResultProcess(unsigned code) {
    setVisible(true);
    if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->EquipItemAllSetting();
    // SetSelectedIconItem may have disabled this button, and it is needed now to dismiss the
    // result.
    if (auto* confirm = Control<CBaseControl>(kConfirm)) confirm->SetEnabled(true);
    if (code == 0 || code == 512)
        Effect(true, 0);
    else if (code & 0xC3C)
        Effect(false, code);
}

// Shows one particle and mark pair and hides the opposite one, so an earlier outcome cannot remain
// beside the new one. The code only matters to the labels.
void CWndMainEnhance01StrengthenNew2::Effect(bool success, unsigned code) {
    FRKParticleNode3D* shown = Control<FRKParticleNode3D>(success ? kSuccessParticle : kFailParticle);
    FRKParticleNode3D* hidden = Control<FRKParticleNode3D>(success ? kFailParticle : kSuccessParticle);
    if (shown) {
        shown->setVisible(true);
        shown->Start();
    }
    if (hidden) hidden->setVisible(false);
    ShowControl(success ? kFailMark : kSuccessMark, false);
    if (Node* mark = Control<Node>(success ? kSuccessMark : kFailMark)) {
        mark->setVisible(true);
        mark->setOpacity(255);
    }
    SetLabelEffect(code);
    PlaySound(success ? 151 : 152);
}

// Clears the eight stat lines, then fills them on success only. The item must already carry its
// new level, because the "after" side is read from it: with an old level of 4 and GetSpecialLevel
// at 6, the labels read 4 and 6, and both sets of lines are computed from the same item. If the
// item is gone, both labels show the old level and the lines stay blank.
void CWndMainEnhance01StrengthenNew2::SetLabelEffect(unsigned code) {
    for (int id : kBeforeLines) SetControlText<CLabelControl>(id, "");
    for (int id : kAfterLines) SetControlText<CLabelControl>(id, "");
    CItem* item = ShownItem();
    if (code == 0) {
        SetControlText<CLabelControl>(kLevelBefore, StringFormat("%d", m_nPrevLevel));
        SetControlText<CLabelControl>(kLevelAfter, StringFormat("%d", item ? item->GetSpecialLevel() : m_nPrevLevel));
        ShowControl(kUnchanged, false);
        if (item) {
            const std::vector<std::string> before = CTabEnhanceStrengthen::GetEffectInfoWithNum(item, m_nPrevLevel);
            const std::vector<std::string> after =
                CTabEnhanceStrengthen::GetEffectInfoWithNum(item, item->GetSpecialLevel());
            // Four labels exist per side, so further effect lines are dropped; with fewer lines,
            // the remaining labels keep the blank set above.
            for (size_t i = 0; i < before.size() && i < 4; ++i)
                SetControlText<CLabelControl>(kBeforeLines[i], before[i]);
            for (size_t i = 0; i < after.size() && i < 4; ++i) SetControlText<CLabelControl>(kAfterLines[i], after[i]);
        }
        for (int id : kDecorations) ShowControl(id, true);
        return;
    }
    ShowControl(kUnchanged, true);
    // This is a bit test, so 12 (8 + 4) also gets the "no change" text. Failure codes without the
    // bit show the label with the text it already has.
    if (code & 4) {
        SetControlText<CLabelControl>(kUnchanged, LocalText("강화 단계 변동 없음"));
        if (auto* label = Control<CLabelControl>(kUnchanged)) label->SetColor(Color3B(255, 192, 0));
    }
    SetControlText<CLabelControl>(kLevelBefore, "");
    SetControlText<CLabelControl>(kLevelAfter, "");
    for (int id : kDecorations) ShowControl(id, false);
}

// Confirm and material slots do extra work first, but any id ends in Delete. The flag is set
// before that call, so an event arriving while the window closes is ignored, and no member is used
// afterwards.
void CWndMainEnhance01StrengthenNew2::OnControl(int id, plat::core::Ref*) {
    if (m_bClosing) return;
    if (id == kConfirm) {
        setVisible(false);
        if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
    }
    for (int slotId : kMaterialSlots) {
        if (id != slotId) continue;
        auto* slot = Control<CItemControl>(slotId);
        if (slot && m_pCheck) {
            m_pCheck->setVisible(true);
            m_pCheck->setPosition(slot->getPosition());
            // An empty slot stores 0, which SetSelectedIconItem treats as no material chosen.
            m_nMaterialIndex = slot->GetItem() ? slot->GetItem()->GetIndex() : 0;
        }
    }
    m_bClosing = true;
    Delete();
}

// This and OnButtonClick both lead to OnControl, so a touch reported through both still acts once.
bool CWndMainEnhance01StrengthenNew2::OnControlEventHandler(CEvent* event) {
    if (event) OnControl(event->GetControlId(), event->GetSender());
    return true;
}

void CWndMainEnhance01StrengthenNew2::OnButtonClick(plat::core::Ref* sender, int id) {
    OnControl(id, sender);
}

// ---- the overlay ------------------------------------------------------------------------------------------

CWndMainEnhance01StrengthenNew3::~CWndMainEnhance01StrengthenNew3() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndMainEnhance01StrengthenNew3::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The sound belongs to creating the overlay; ResultProcess only starts the particles and shows
    // the window.
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->Play(151, 1.0f, false);
    if (FRKParticleNode3D* particle = Control<FRKParticleNode3D>(kParticle)) particle->SetAutoRemove(false);
    return built;
}

void CWndMainEnhance01StrengthenNew3::ResultProcess() {
    if (FRKParticleNode3D* particle = Control<FRKParticleNode3D>(kParticle)) particle->Start();
    setVisible(true);
}

// The flag is set before the tab is called, so a touch raised during that call returns at once.
// Without a tab the overlay still closes.
void CWndMainEnhance01StrengthenNew3::OnTouched() {
    if (m_bTouched) return;
    m_bTouched = true;
    setVisible(false);
    if (CTabEnhanceStrengthen* tab = CTabEnhanceStrengthen::GetInstance()) tab->TouchResultProcess();
    Delete();
}

// The event is not examined, so even a null one counts as the touch.
bool CWndMainEnhance01StrengthenNew3::OnControlEventHandler(CEvent*) {
    OnTouched();
    return true;
}

void CWndMainEnhance01StrengthenNew3::OnButtonClick(plat::core::Ref*, int) {
    OnTouched();
}

// ---- Installed by the floor list.
void InstallEnhanceResultPopups() {
    INSTALL_FRAME_WINDOW(CWndMainEnhance01StrengthenNew2, CWndMainEnhance01StrengthenNew2::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainEnhance01StrengthenNew3, CWndMainEnhance01StrengthenNew3::kFrameId);
}
