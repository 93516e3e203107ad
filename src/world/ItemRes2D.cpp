/*
 * Fills a ground item from its zone record and dresses it for display. Loading sets the category,
 * index, position, ownership and optional trigger; joining a zone then applies the sprite, which
 * may start the spawn effect and goes on to the name label, grade effect and bible mark. The
 * ownership fields are shared: they choose the item record that is looked up, decide whether
 * anything is labelled, and settle who may pick the item up. The children are kept in members, so
 * that dressing the item again does not make them twice.
 */
#include "world/ItemRes2D.h"

#include <cstdio>

#include "core/Ar.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "features/PropBibleWar.h"
#include "item/Item.h"
#include "render/AniSpritePack.h"
#include "render/ShaderSprite.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/Trigger.h"
#include "world/User2D.h"
#include "world/WorldEffects.h"

namespace {

// Among the children the spawn effect (102) lies over the name label (101), and the label over the
// grade effect (100).
constexpr int kNameLabelOrder = 101;
constexpr int kSpawnEffectOrder = 102;
constexpr int kGradeEffectOrder = 100;
constexpr int kBibleMarkOrder = 1;
constexpr float kBibleMarkY = -60;
constexpr float kSpawnSeconds = 1.0f;
constexpr int kBibleItemKind = 1002;

} // namespace

CItemRes2D::CItemRes2D() : CCtrl2D(OBJTYPE_ITEMRES) {
    Init();
}

// Only the item's index is taken; a null item gives index 0.
CItemRes2D::CItemRes2D(const CVector3& position, CItem* item) : CCtrl2D(OBJTYPE_ITEMRES) {
    SetItem(position, 4, item ? item->GetIndex() : 0, 0);
}

void CItemRes2D::Init() {
    m_nClassType = OBJTYPE_ITEMRES;
    m_wCategory = 4;
    NoteSortKey();
}

void CItemRes2D::SetItem(const CVector3& position, int category, int index, int) {
    Init();
    InitObj(position, category, index, 0, 0);
    // The class type is written again after InitObj, so it stands whatever that call leaves there,
    // and the sort key is noted once more for the new position.
    m_nClassType = OBJTYPE_ITEMRES;
    NoteSortKey();
    m_nPrimaryIndex = index;
}

PropItem* CItemRes2D::GetPropItem() const {
    CPropItem* items = CPropItem::GetInstance();
    if (!items) return nullptr;
    return items->GetPropItem(m_bOwnedDrop ? static_cast<int>(m_dwDropItemIndex) : GetIndex());
}

void CItemRes2D::InitProp(bool withCtrl) {
    if (withCtrl) CCtrl2D::InitProp(true);
}

// An owned drop whose owner is 0, as after SetOwnerClear, is free to all, even with a null user.
// The party must be above 0 to match, so an item without a party and a player whose party id is 0
// do not count as one party.
bool CItemRes2D::IsPickUp(CUser2D* user, bool ownedOnly) const {
    if (!m_bOwnedDrop) {
        if (ownedOnly) return false;
        return !m_pTrigger || m_pTrigger->DecideCondition(user, nullptr);
    }
    if (m_idOwner == 0) return true;
    if (user && m_idOwner == user->GetUserId()) return true;
    return user && m_nOwnerParty > 0 && m_nOwnerParty == user->GetPartyId();
}

void CItemRes2D::SerializeAround(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutBool(m_pTrigger != nullptr);
        if (m_pTrigger) m_pTrigger->SerializeAround(ar);
        return;
    }
    m_wCategory = ar.GetWord();
    m_wIndex = ar.GetWord();
    m_nPrimaryIndex = m_wIndex;
    m_animation.SetFrame(0);
    InitProp(true);
    const float x = ar.GetWord();
    const float z = ar.GetWord();
    // The record carries only x and z, as whole numbers up to 65535; the height the item already
    // has is kept.
    m_vPos = CVector3(x, m_vPos.y, z);
    NoteSortKey();
    m_bOwnedDrop = ar.GetBool();
    if (m_bOwnedDrop) {
        m_dwDropItemIndex = ar.GetUnsigned();
        m_idOwner = ar.GetUInt64();
        // The party is read unsigned and kept signed: 0xFFFFFFFF becomes -1, which IsPickUp treats
        // as no party.
        m_nOwnerParty = static_cast<int>(ar.GetUnsigned());
    }
    if (ar.GetBool()) {
        if (!m_pTrigger) m_pTrigger = new CTrigger;
        m_pTrigger->SerializeAround(ar);
    }
}

bool CItemRes2D::OnUpdate(float dt) {
    UpdateOpacity();
    CCtrl2D::OnUpdate(dt);
    return true;
}

void CItemRes2D::UpdateOpacity() {
    // During a fade-out the opacity is left alone; setting it each update would undo the fade.
    if (IsFadingOut()) return;
    setOpacity(IsCover() ? 140 : 255);
}

void CItemRes2D::setOpacity(uint8_t opacity) {
    CCtrl2D::setOpacity(opacity);
    if (m_pNodeSprite) m_pNodeSprite->setOpacity(opacity);
}

void CItemRes2D::OnJoinZone(CZone2D* zone) {
    SetField(zone);
    ApplySprite();
}

void CItemRes2D::ApplySprite() {
    CCtrl2D::ApplySprite();
    // A fresh drop lands with its spawn effect, once: its entry leaves the list.
    IFreshDrops* drops = CRegistered<IFreshDrops>::Find();
    if (drops && drops->TakeFreshDrop(GetId())) {
        // The effect removes itself (a child of the item, it never outlives it): its pointer goes first.
        m_pSpawnEffect = WorldEffects().AddNamedModelNode(this, "it_field_item_spawn.csb", 0, kSpawnEffectOrder,
                                                          kSpawnSeconds, [this] { m_pSpawnEffect = nullptr; });
    }
    ViewItem();
}

const char* CItemRes2D::GradeEffectFile(int grade) {
    switch (grade) {
    case 3: return "it_field_item_green.csb";
    case 4: return "it_field_item_blue.csb";
    case 5: return "it_field_item_purple.csb";
    case 6: return "it_field_item_orange.csb";
    case 7: return "it_field_item_red.csb";
    default: return "it_field_item_normal.csb";
    }
}

bool CItemRes2D::GradeColor(int grade, plat::core::Color3B& colour) {
    static const plat::core::Color3B kColours[] = {{169, 169, 169}, {255, 255, 255}, {54, 217, 0}, {0, 191, 255},
                                                   {184, 61, 255},  {255, 229, 0},   {255, 64, 64}};
    if (grade < 1 || grade > 7) return false;
    // Grades count from 1 and the table from 0: grade 3 takes entry 2, the green (54, 217, 0).
    colour = kColours[grade - 1];
    return true;
}

void CItemRes2D::ViewItem() {
    // An item that is not an owned drop reports index 0 and gets no label, effect or mark.
    if (GetDropItemIndex() == 0) return;
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* prop = items ? items->GetPropItem(static_cast<int>(m_dwDropItemIndex)) : nullptr;
    if (!prop) return;
    if (!m_pNameLabel) {
        m_pNameLabel = CFactoryControl::MakeLabel(prop->name, plat::core::Vec2(0, static_cast<float>(GetNameHeight())),
                                                  6, 0, plat::core::Vec2(0.5f, 0), true, true);
        if (m_pNameLabel) addChild(m_pNameLabel, kNameLabelOrder);
    }
    CreateEffGrade(prop);
    if (prop->itemKind == kBibleItemKind) CreateEffBible(prop);
}

void CItemRes2D::CreateEffGrade(const PropItem* record) {
    if (!record) return;
    if (m_pNameLabel) {
        // Starting from the label's present colour leaves it unchanged for a grade outside 1..7.
        plat::core::Color3B colour = m_pNameLabel->getColor();
        if (GradeColor(record->grade, colour)) m_pNameLabel->setColor(colour);
        m_pNameLabel->enableOutline(plat::core::Color4B(0, 0, 0, 255), 1);
    }
    if (!m_pGradeEffect)
        m_pGradeEffect =
            WorldEffects().AddNamedModelNode(this, GradeEffectFile(record->grade), 1, kGradeEffectOrder, 0, nullptr);
}

// One mark an item: a second ViewItem keeps the one it made.
void CItemRes2D::CreateEffBible(const PropItem* record) {
    CPropBibleWar* table = CPropBibleWar::GetInstance();
    const PropBibleSetting* setting =
        record && table ? table->GetPropBibleSetting(static_cast<unsigned>(record->index)) : nullptr;
    if (!setting || m_pBibleMark) return;
    char name[48];
    // Id 7 gives "s_bw_nomal_lokel_mark_07.bin". The longest int still fits: 22 + 11 + 4
    // characters and the end mark make 38 of 48.
    std::snprintf(name, sizeof name, "s_bw_nomal_lokel_mark_%02d.bin", setting->id);
    m_pBibleMark =
        CAniSpritePack::CreateWithFileName(MakePathWithDir(PrefixPath::sprite, name, true), 0.0f, true, true, true);
    if (!m_pBibleMark) return;
    m_pBibleMark->setPositionY(kBibleMarkY);
    addChild(m_pBibleMark, kBibleMarkOrder);
}
