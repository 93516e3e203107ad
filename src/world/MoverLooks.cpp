// How a mover's look is chosen beyond its category, index and motion: the sprite pack with the
// promotion variant and the model nodes of studio scenes and skeletons, the morph that shows a player
// as another index, and the transformation that draws a mover with another character's sheets.
#include <array>
#include <vector>

#include "features/PropTransform.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "world/Mover2D.h"
#include "world/TransFormCards.h"
#include "world/World.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"

namespace {

constexpr int kAvatarSlot = 4;
constexpr int kTransformSfx = 691;
constexpr int kTransformSfxMotion = 3;
constexpr int kTransformBuff = 31000;
// The model catalogue's colour of a mover's look is that of its motion 11.
constexpr int kColorMotion = 11;

unsigned ModelColor(int category, int index) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    return models ? models->GetColor(category, index, kColorMotion) : 0;
}

// The models whose catalogue list, under the labels of `generation`, names no file past the body's own
// pack: they make no model nodes, so a mover's new pack of one does not ask the catalogue again. Many
// movers share a few models, so a small table of them, one slot per key, serves every mover.
struct BareModel {
    unsigned generation;
    int category, index, motion;
    int kind; // the model kind its full name gave
    // The catalogue names no pack and no source for the look either (without the promotion variant):
    // a mover of it has nothing to load and nothing to make, whichever mover asks first.
    bool noLook = false;
};

struct BareModelSlot {
    bool used = false;
    BareModel model{};
};

std::array<BareModelSlot, 16> g_bareModels;

BareModelSlot& BareModelSlotOf(int category, int index, int motion) {
    const unsigned key = static_cast<unsigned>(category) * 31u * 31u + static_cast<unsigned>(index) * 31u +
                         static_cast<unsigned>(motion);
    return g_bareModels[key % g_bareModels.size()];
}

BareModel* FindBareModel(int category, int index, int motion) {
    BareModelSlot& slot = BareModelSlotOf(category, index, motion);
    BareModel& m = slot.model;
    if (!slot.used || m.generation != CModelManager2D::GetLabelsGeneration() || m.category != category ||
        m.index != index || m.motion != motion)
        return nullptr;
    return &m;
}

void KeepBareModel(const BareModel& model) {
    BareModelSlot& slot = BareModelSlotOf(model.category, model.index, model.motion);
    slot.used = true;
    slot.model = model;
}

void MarkBareModelWithoutLook(int category, int index, int motion) {
    if (BareModel* model = FindBareModel(category, index, motion)) model->noLook = true;
}

} // namespace

CSprPack* CMover2D::LoadSprPack(int category, int index, int motion) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models) return nullptr;
    const int variant = GetPromotion() == 2 ? 1 : -1;
    // A look the catalogue names no pack and no model files for stays without them until the catalogue
    // is read again: the pack and node look-ups below would find nothing and build nothing.
    const unsigned generation = CModelManager2D::GetLabelsGeneration();
    NoLookMemo& memo = m_noLook;
    if (memo.valid && memo.generation == generation && memo.category == category && memo.index == index &&
        memo.motion == motion && memo.variant == variant) {
        if (!m_pModelNode) m_nModelKind = 0;
        if (m_nTransFormKind != 0) RenderTransForm(category, index, motion);
        return nullptr;
    }
    // Another mover of the look found that already: the same answer without asking the catalogue.
    if (variant == -1 && !m_pModelNode)
        if (const BareModel* bare = FindBareModel(category, index, motion); bare && bare->noLook) {
            m_nModelKind = bare->kind;
            if (m_nTransFormKind != 0) RenderTransForm(category, index, motion);
            memo = {true, generation, category, index, motion, variant};
            return nullptr;
        }
    CSprPack* pack = models->LoadSprPackByThread(category, index, motion, variant, -1);
    if (pack) {
        const CSprite* first = pack->GetCheckAt(0);
        if (first && first->m_wHeight == 0) setGlobalZOrder(-1.0f);
    }
    if (!m_pModelNode) {
        if (const BareModel* bare = FindBareModel(category, index, motion)) {
            // Nothing to make: the catalogue's pack of the motion is still asked for, as making would.
            m_nModelKind = bare->kind;
            if (variant != -1) models->LoadSprPackByThread(category, index, motion, -1, -1);
        } else {
            MakeModelNodes(category, index, motion);
        }
    }
    if (m_nTransFormKind != 0) RenderTransForm(category, index, motion);
    const bool noLook = !pack && models->MakeString(category, index, motion, variant, -1).empty() &&
                        models->GetSourceName(category, index, motion).empty();
    memo = {noLook, generation, category, index, motion, variant};
    if (noLook && variant == -1 && !m_pModelNode) MarkBareModelWithoutLook(category, index, motion);
    return pack;
}

void CMover2D::MakeModelNodes(int category, int index, int motion) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    const unsigned generation = CModelManager2D::GetLabelsGeneration();
    const std::string name = models ? models->GetFullName(category, index, motion, -1, -1) : std::string();
    if (name.find(".csb") != std::string::npos)
        m_nModelKind = 1;
    else if (name.find(".json") != std::string::npos)
        m_nModelKind = 2;
    else
        m_nModelKind = 0;
    // A sprite-pack model draws its first file on the body itself: only the files after it get nodes.
    bool named = true;
    // The node is the mover's child: it never outlives the mover its handler names.
    CModelNode* first = WorldEffects().AddModelNodes(this, category, index, motion, GetDirection(), m_nModelKind == 0,
                                                     &named, [this] { SetDestroy(); });
    if (!first) {
        if (!named && models) KeepBareModel({generation, category, index, motion, m_nModelKind});
        return;
    }
    m_pModelNode = first;
}

// ---- morph --------------------------------------------------------------------------------------------

void CMover2D::DoMorph(int index) {
    if (index == GetPrimaryIndex()) {
        RecoveryMorph();
        return;
    }
    if (!IsPlayer()) return;
    m_wIndex = static_cast<unsigned short>(index);
    m_wMotion = 0;
    ShowMorphMotion();
}

void CMover2D::RecoveryMorph() {
    if (!IsPlayer() || !IsPersona()) return;
    if (GetIndex() == GetPrimaryIndex() && m_command.GetPrimaryActionType() == CAction::TYPE_SKILL) return;
    SetCategory(GetCategory(), GetPrimaryIndex(), GetMotion(), 0);
    m_wMotion = 0;
    ShowMorphMotion();
}

void CMover2D::ShowMorphMotion() {
    if (IsDeath()) {
        m_command.DoMotion(MTI_DIE, true);
    } else if (!m_command.IsAction(CAction::TYPE_MOVE) && !m_command.IsAction(CAction::TYPE_MOVE_ANGLE)) {
        m_command.DoStop(true);
    } else {
        const int motion = m_bCombatMode ? MTI_WALK_COMBAT : MTI_WALK;
        SetCategory(GetCategory(), GetIndex(), motion, 0);
        SetSectionWithDir(m_nDir, motion, 0);
    }
    SetSpriteColor();
}

// ---- transformation -------------------------------------------------------------------------------

void CMover2D::SetTransFormInfo(int id, int time, bool announce) {
    CPropTransform* table = CPropTransform::GetInstance();
    const PropTransform* record = table ? table->GetAt(id) : nullptr;
    if (record) {
        m_nTransFormKind = static_cast<int>(record->modelIndex);
        const int cards = CountTransFormCards(id);
        CClientOption* options = CClientOption::GetInstance();
        if (IsActiveObj() && options && cards > 0) {
            options->m_nCurTransForm = id;
            options->SaveTransForm(true);
        }
        if (!m_pPartsMap) MakePartsMap();
    } else {
        m_nTransFormKind = 0;
        m_dwColor = ModelColor(GetCategory(), GetIndex());
    }
    // Leaving a transformation always shows it.
    if (id == 0 && id != m_nTransFormId) announce = true;
    m_nTransFormId = id;
    m_nTransFormTime = time;
    RenderTransForm();
    // The facing is shown anew on the sheet now drawn. A mover with no pack yet keeps its facing.
    const int dir = m_nDir;
    m_nDir = -1;
    SetDirection(dir);
    if (m_nDir == -1) m_nDir = dir;
    if (announce) {
        CWorld* world = CWorld::GetInstance();
        if (CZone2D* zone = world ? world->GetActZone() : nullptr)
            WorldEffects().AddSfx(zone, kTransformSfx, kTransformSfxMotion, this, this, GetPosition(), -1,
                                  GetDirection(), 0, false);
    }
    if (time > 0)
        m_buff.Add(kTransformBuff, static_cast<float>(time));
    else if (m_buff.Find(kTransformBuff, 0))
        m_buff.Delete(kTransformBuff, 0);
}

void CMover2D::RenderTransForm() {
    if (CShaderSpriteColor* body = GetNodeSprite()) body->ClearOriginColorFixed();
    if (IsTransForm(false)) RenderTransForm(GetCategory(), GetIndex(), GetMotion());
}

void CMover2D::RenderTransForm(int category, int index, int motion) {
    if (!m_pPartsMap || motion == MTI_DIE) return;
    const int entry = PartsMap::Entry(GetEquipToRenderable(kAvatarSlot), 0, motion);
    if (entry < 0) return;
    CSprPack*& slot = m_pPartsMap->m_apRowPack[entry];
    if (!IsTransForm(true)) {
        // The option hides this mover's transformation: its own sheets and colour show.
        PartsMap::Keep(slot, nullptr);
        m_dwColor = ModelColor(category, index);
        return;
    }
    CModelManager2D* models = CModelManager2D::GetInstance();
    CSprPack* pack = models ? models->LoadSprPackByThread(category, m_nTransFormKind, motion, -1, -1) : nullptr;
    if (!pack || pack == slot) return;
    PartsMap::Keep(slot, pack);
    m_dwColor = ModelColor(category, m_nTransFormKind);
}
