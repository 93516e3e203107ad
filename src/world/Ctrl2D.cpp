/*
 * Ties a world object to its data record, attributes, string id, target links and queued hits.
 * Construction, SetCtrl and loading first fix the category and indices, then call InitProp, which
 * picks the record and AI kind. Target links are kept as string ids and looked up in the zone on
 * use, so they resolve only while the control is in one. Hit results wait in per-slot queues made
 * on first use. The attribute pointer may name the shared default, a heap block or a subclass
 * member; the destructor frees only a block flagged as owned.
 */
#include "world/Ctrl2D.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/Project.h"
#include "data/ProjectHooks.h"
#include "data/PropCtrl.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "world/AIBase.h"
#include "world/Collision.h"
#include "world/IdMgr.h"
#include "world/Trigger.h"
#include "world/Zone2D.h"

CAttrCtrl CCtrl2D::m_attrCtrl(nullptr, 2);

CCtrl2D::CCtrl2D(int classType) : CObj2D(classType) {}

CCtrl2D::CCtrl2D(const CVector3& position, int category, int index, int motion, int frame)
    : CObj2D(position, category, index, motion, frame) {
    m_nClassType = OBJTYPE_CTRL;
    m_nPrimaryIndex = index;
    // InitProp is virtual, but a call from a constructor stays at this class's version, so a
    // subclass's override does not run here.
    InitProp(true);
    InitialAIInterface();
    ApplySprite();
}

void CCtrl2D::SetCtrl(const CVector3& position, int category, int index, int motion, int frame) {
    SetObj(position, category, index, motion, frame);
    m_nClassType = OBJTYPE_CTRL;
    // InitProp leaves the kept record alone when it finds none, so without this reset a reused
    // control could go on answering with its previous record.
    m_keptProp = KeptProp();
    m_nPrimaryIndex = index;
    m_byInvincible = 0;
    // The trigger is the control's own: a new record brings its own again.
    delete m_pTrigger;
    // Loading tests this pointer before making a trigger, and the destructor deletes it, so it
    // must not keep the freed address.
    m_pTrigger = nullptr;
    m_bFragmentsOnKnockback = false;
    m_bQuestTarget = false;
    InitProp(true);
    InitialAIInterface();
    ApplySprite();
}

CCtrl2D::~CCtrl2D() {
    DelNode();
    if (m_dwId != 0) {
        CIdMgr* ids = CIdMgr::m_pInstance;
        // The id may by now be registered to another object, whose entry must stay.
        if (ids && ids->GetAt(m_dwId) == this) ids->RemoveKey(m_dwId);
    }
    delete m_pTrigger;
    if (m_bOwnAttr) delete m_pAttr;
}

void CCtrl2D::SerializeAround(CAr& ar) {
    if (ar.IsLoading()) {
        m_wCategory = ar.GetWord();
        m_wIndex = ar.GetWord();
        m_nPrimaryIndex = m_wIndex;
        // Needs the category and indices read above, and comes before the AI and attribute reads
        // so that the stream's values replace the record's.
        InitProp(true);
        const short x = ar.GetShort();
        const short z = ar.GetShort();
        m_vPos = CVector3(x, 0, z);
        NoteSortKey();
        m_strId = ar.GetString();
        m_animation.SetFrame(ar.GetByte());
        m_animation.SetStatus(ar.GetBool());
        SerializeAIInterface(ar);
        if (ar.GetBool()) {
            // A control that keeps an attribute set of its own (a siege gate, an altar, a structure)
            // reads into it; only one on the shared default gets a block of its own.
            if (m_pAttr == &m_attrCtrl) {
                m_pAttr = new CAttrCtrl(this, 2);
                m_bOwnAttr = true;
            }
            m_pAttr->SerializeAround(ar);
        }
        if (ar.GetBool()) {
            if (!m_pTrigger) m_pTrigger = new CTrigger;
            m_pTrigger->SerializeAround(ar);
        }
        return;
    }
    ar.PutByte(static_cast<unsigned char>(m_animation.GetFrame()));
    ar.PutBool(m_animation.GetStatus());
    SerializeAIInterface(ar);
    ar.PutBool(m_bOwnAttr);
    if (m_bOwnAttr) m_pAttr->SerializeAround(ar);
    ar.PutBool(false);
}

namespace {

// The table of an object's category: the model catalogue names it (players, category 6, are movers);
// without a catalogue entry the category stands for its table. The catalogue's type of the category is
// the one the object keeps as its base type.
int TableKindOf(const CObj2D& obj) {
    // The qualified call bypasses overrides of GetBaseType. Category 6 with catalogue type 5 uses
    // table 5; category 4 with type 0 falls back to table 4.
    const int kind = obj.CObj2D::GetBaseType();
    return kind != 0 ? kind : obj.GetCategory();
}

} // namespace

void CCtrl2D::InitProp(bool primary) {
    const int kind = TableKindOf(*this);
    const int index = primary ? GetPrimaryIndex() : GetIndex();
    // A category without a record keeps the record it had.
    if (PropCtrl* prop = CProject::GetPropOfKind(kind, index)) {
        // The generation is kept beside the pointer so that GetKeptProp can tell when the record
        // has to be looked up again.
        m_keptProp = {true, kind, index, CPropCtrl::GetRecordsGeneration(), prop};
        m_nAIKind = prop->GetAIKind();
    }
    if (m_pAttr) m_pAttr->InitProp();
}

// Stamps the current generation even when the lookup gives null, so a missing record is not
// searched for on every call. A record taken in generation 3 is looked up once in generation 4,
// then served from the pointer.
void CCtrl2D::RetakeProp() const {
    m_keptProp.prop = CProject::GetPropOfKind(m_keptProp.kind, m_keptProp.index);
    m_keptProp.generation = CPropCtrl::GetRecordsGeneration();
}

PropCtrl* CCtrl2D::GetProp(bool primary) const {
    return CProject::GetPropOfKind(TableKindOf(*this), primary ? GetPrimaryIndex() : GetIndex());
}

bool CCtrl2D::OnUpdate(float dt) {
    return CObj2D::OnUpdate(dt);
}

void CCtrl2D::UpdateTarget() {
    CObj2D::UpdateTarget();
    ClearTarget();
}

void CCtrl2D::AddToGlobalId() {
    if (CIdMgr* ids = CIdMgr::GetInstance()) ids->Add(this);
}

bool CCtrl2D::RemoveGlobalId() {
    // One walk of the registry: the removal answers whether the id was registered.
    CIdMgr* ids = CIdMgr::m_pInstance;
    // On failure the id stays as it was; on success it becomes 0, which also makes the destructor
    // skip the registry.
    if (m_dwId == 0 || !ids || !ids->RemoveKey(m_dwId)) return false;
    m_dwId = 0;
    return true;
}

// Asked for every object of every frame (the maps, the searches): straight to the type hook.
int CCtrl2D::GetType() const {
    // The primary index decides, so a morphed control keeps its type, while GetName follows the
    // index it currently shows.
    return CProjectHooks::GetObjType(m_wCategory, GetPrimaryIndex());
}

std::string CCtrl2D::GetName(bool) const {
    return prj.GetLangName(0, m_wCategory, m_wIndex);
}

void CCtrl2D::SetSpriteColor() {
    if (CModelManager2D* models = CModelManager2D::GetInstance())
        m_dwColor = models->GetColor(m_wCategory, m_wIndex, m_wMotion);
}

void CCtrl2D::ApplyModelColor() {
    SetSpriteColor();
}

bool CCtrl2D::CheckFrameBlock(int frame) {
    const CSprite* next = m_pSprPack ? m_pSprPack->GetCheckAt(frame) : nullptr;
    if (!next || !m_pSprite || !m_pZone) return false;
    const CRectI& now = m_pSprite->m_rect;
    const bool other = next->m_rect.left != now.left || next->m_rect.top != now.top ||
                       next->m_rect.right != now.right || next->m_rect.bottom != now.bottom ||
                       next->m_wHeight != m_pSprite->m_wHeight;
    // The comparison comes first so that the collision map is searched only when the frame's shape
    // really changes.
    return other && m_pZone->GetCollision()->IsCollisionWithRect(CRectI(m_rcArea), 1, false, true);
}

void CCtrl2D::DrawCollision(bool draw) {
    if (!m_pSprite || !m_pSprite->IsCollision() || m_wCategory == 3 || !m_pZone) return;
    const CRectF area(static_cast<float>(m_rcArea.left), static_cast<float>(m_rcArea.top),
                      static_cast<float>(m_rcArea.right), static_cast<float>(m_rcArea.bottom));
    m_pZone->DrawCtrlCollision(area, draw);
}

// An index, motion or frame of -1 keeps the current value; the category has no such marker. The
// fields are already changed when 0 is returned, which means no sprite was found for them.
int CCtrl2D::SetCategory(int category, int index, int motion, float frame) {
    m_wCategory = static_cast<unsigned short>(category);
    NoteSortKey();
    if (index != -1) m_wIndex = static_cast<unsigned short>(index);
    if (frame != -1.0f) m_animation.SetFrame(frame);
    if (motion != -1) m_wMotion = static_cast<unsigned short>(motion);
    CSprPack* pack = LoadSprPack(m_wCategory, m_wIndex, m_wMotion);
    if (!pack) {
        SetSpriteInfo(nullptr);
        return 0;
    }
    m_pSprPack = pack;
    const SprSection* section = pack->GetSection(m_animation.GetSection());
    const int mode = section ? section->byPlayMode : 0;
    const int within = static_cast<int>(m_animation.GetFrame()) - pack->GetSectionBegin(m_animation.GetSection());
    // Play modes 3 and 4 stand still on their section's first frame; otherwise the pack's autoplay
    // flag decides. In a section beginning at 10, frame 10 gives 0 and stops, frame 12 gives 2 and
    // follows the flag.
    m_animation.SetStatus((mode == 3 || mode == 4) && within == 0 ? false : pack->m_byAutoPlay != 0);
    CSprite* sprite = pack->GetCheckAt(static_cast<int>(m_animation.GetFrame()));
    if (!sprite) return 0;
    m_animation.SetSection(pack->IdxToSection(static_cast<int>(m_animation.GetFrame())));
    SetSpriteInfo(sprite);
    return 1;
}

void CCtrl2D::SetStrId(const std::string& id) {
    if (m_pZone && id != m_strId) {
        // The old key has to be erased while m_strId still holds it. An empty id is not
        // registered.
        m_pZone->EraseObjKey(m_strId);
        if (!id.empty()) m_pZone->SetObjKey(id, this);
    }
    m_strId = id;
}

void CCtrl2D::EmptyStrId() {
    if (m_pZone) {
        MakeLower(m_strId);
        m_pZone->EraseObjKey(m_strId);
    }
    m_strId.clear();
}

CCtrl2D* CCtrl2D::TargetObj() const {
    // Looked up on every call, so no pointer to a destroyed target is kept here.
    return m_pZone ? m_pZone->GetObjWithKey(m_strNextId) : nullptr;
}

CCtrl2D* CCtrl2D::PrevTargetObj() const {
    return m_pZone ? m_pZone->GetObjWithKey(m_strPrevId) : nullptr;
}

void CCtrl2D::ClearTarget() {
    if (!m_bTargetKeys) return;
    if (!m_strNextId.empty()) {
        CCtrl2D* next = TargetObj();
        // Outside a zone the lookup gives null, so the link is dropped there too.
        if (!next || next->IsDestroy()) m_strNextId.clear();
    }
    if (!m_strPrevId.empty()) {
        CCtrl2D* prev = PrevTargetObj();
        if (!prev || prev->IsDestroy()) m_strPrevId.clear();
    }
    // The setters raise the flag even for a null target; this lowers it again so that later frames
    // return at once.
    m_bTargetKeys = !m_strNextId.empty() || !m_strPrevId.empty();
}

bool CCtrl2D::MovePos(const CVector3& delta, bool check) {
    const CVector3 old = m_vPos;
    // The move is made first because the collision test reads the control's own area, which has to
    // be the one at the new place.
    SetPosition(m_vPos + delta);
    if (!check) return true;
    if (m_pZone && m_pZone->GetCollision()->IsCollisionWithRect(CRectI(m_rcArea), 1, false, true)) {
        SetPosition(old);
        return false;
    }
    return true;
}

bool CCtrl2D::IsTouchObj(CCtrl2D* other, int range) const {
    if (!other) return false;
    CClipRect grown = m_rcArea;
    // With range 10 and another control 40 wide and 30 high, the area is inflated by 70 and 60.
    grown.InflateRect(range + other->m_rcArea.Width() + 20, range + other->m_rcArea.Height() + 20);
    return grown.RectInRect(other->m_rcArea);
}

bool CCtrl2D::IsPickable() {
    if (!IsSelectableBase() || !IsHandleable()) return false;
    // The trigger's condition is judged for the active object, and only after the cheaper tests
    // pass.
    return !m_pTrigger || m_pTrigger->DecideCondition(CObj2D::m_pActiveObj, nullptr);
}

void CCtrl2D::UpdateAI() {
    if (CAIBase* ai = GetAIBAse()) ai->Update();
}

CStructure2D::CStructure2D() : CCtrl2D(OBJTYPE_STRUCTURE) {
    // Points at a member, so m_bOwnAttr stays false and the base destructor does not delete it.
    m_pAttr = &m_attrStructure;
}

CStructure2D::CStructure2D(const CVector3& position, int category, int index, int frame)
    : CCtrl2D(position, category, index, 0, frame) {
    // The base constructor has set the plain control type, so it is replaced here.
    m_nClassType = OBJTYPE_STRUCTURE;
    m_pAttr = &m_attrStructure;
}

CStructure2D::~CStructure2D() {
    // The member is destroyed before the base destructor runs, so the pointer goes back to the
    // shared set, which the base may still reach.
    m_pAttr = &m_attrCtrl;
}

void CCtrl2D::ClearDamage(int slot) {
    if (slot < 0 || slot >= GetHitSlotCount() || !m_pendingHits) return;
    (*m_pendingHits)[static_cast<size_t>(slot)].clear();
}

void CCtrl2D::AddDamage(int slot, const AttackResult& result) {
    if (slot < 0 || slot >= GetHitSlotCount()) {
        CLogText::LogMobile(plat::core::kWarn, "hit: slot %d of object %u lies outside its %d slots; nothing queued",
                            slot, GetId(), GetHitSlotCount());
        return;
    }
    HitQueue(slot).push_back(result);
}

// Leaves exactly one value-initialised result on the slot, whatever was queued before. The pointer
// holds only until the queue is next changed.
AttackResult* CCtrl2D::TakeOneDamageAnew(int slot) {
    if (slot < 0 || slot >= GetHitSlotCount()) {
        AddDamage(slot, AttackResult()); // logs the slot
        return nullptr;
    }
    std::vector<AttackResult>& queue = HitQueue(slot);
    queue.clear();
    return &queue.emplace_back();
}

const std::vector<AttackResult>& CCtrl2D::GetDamage(int slot) const {
    // Gives callers a valid reference when nothing was ever queued, without creating the queues.
    static const std::vector<AttackResult> none;
    if (slot < 0 || slot >= GetHitSlotCount() || !m_pendingHits) return none;
    return (*m_pendingHits)[static_cast<size_t>(slot)];
}
