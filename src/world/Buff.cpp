#include "world/Buff.h"
#include "world/HudEvents.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "net/ZoneEffects.h"
#include "platform/scene/actions.h"
#include "world/Ctrl2D.h"
#include "world/Mover2D.h"
#include "world/Obj2D.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"

namespace {

// The record of a buff with a morph: its object type 2 (the table carries none, so never today).
constexpr int kMorphKind = 2;
// The record id whose same-group buffs are told apart by caster only.
constexpr int kCasterKeyedRecord = 6006;
// The blood-drain buff, its motions (cast on oneself, drained by another) and its scheduled update.
constexpr int kBloodDrainBuff = 11;
constexpr int kMotionBloodDrainSelf = 23;
constexpr int kMotionBloodDrained = 22;
const char* const kBloodDrainUpdate = "OnUpdateBloodDrain";
// A stunned mover's motion.
constexpr int kMotionStun = 20;
// Buffs of this kind2 only play their effect when they end.
constexpr int kKind2EffectOnly = 628;
// The carried bible's buff: its end takes the bible mark away.
constexpr int kKind2Bible = 1001;
// The fragment a drained mover throws: an effect object of model 801, motion 11, for 7 s.
constexpr int kDrainFragmentCategory = 3, kDrainFragmentIndex = 801, kDrainFragmentMotion = 11;
constexpr float kDrainFragmentLife = 7.0f;
// The buff whose owner the target bar lets go.
constexpr int kHiddenFromTargetBarBuff = 5157;
// The tag of the mount fade.
constexpr int kFadeTag = 10;
// The effect motion of a buff's lasting effect, and how far above the rider the mount effect plays.
constexpr int kBuffEffectMotion = 9;
constexpr float kMountEffectRise = 50.0f;
// First modifier attributes with a marker over the player's own character: blood drain, and a negative
// move value.
constexpr int kAttrBloodDrain = 20;
constexpr int kAttrAntiMove = 16;
// Call kinds of ApplyEffect.
constexpr int kCallRemove = 1;
constexpr int kCallAll = 2;

} // namespace

CBuff::CBuff(CCtrl2D* owner) : m_pOwner(owner) {}

PropItem* CBuff::Record(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table ? table->GetPropItem(index) : nullptr;
}

bool CBuff::SameGroup(const CBuffElem& buff, int index, const PropItem* record) {
    const PropItem* kept = buff.GetProp();
    if (record && kept) return kept->groupId == record->groupId;
    // Without both records there is no group: only the same item index is the same buff.
    return buff.GetPropIndex() == index;
}

int CBuff::GetItemAt(int n) const {
    return (n >= 0 && n < Getlength()) ? m_vecBuff[n].GetPropIndex() : 0;
}

void CBuff::Serialize(CAr& ar) {
    if (!ar.IsLoading()) return;
    CVelocityInputs::Touch();
    const int count = ar.GetByte();
    for (int i = 0; i < count; ++i) {
        const int index = static_cast<int>(ar.GetUnsigned());
        const unsigned remaining = ar.GetUnsigned();
        const uint64_t key = ar.GetUInt64();
        // A list that claims more buffs than its bytes hold keeps only those it holds whole.
        if (ar.IsShortRead()) {
            CLogText::LogMobile(plat::core::kInfo, "buff: a list of %d buffs holds only %d", count, i);
            return;
        }
        m_vecBuff.emplace_back(index, static_cast<float>(remaining), 0, key, 0, false);
    }
}

void CBuff::Add(int index, float duration, uint64_t key, int overlap, bool apply, bool bible) {
    CVelocityInputs::Touch();
    const PropItem* record = Record(index);
    if (record) {
        for (CBuffElem& buff : m_vecBuff) {
            const PropItem* kept = buff.GetProp();
            if (!kept) continue;
            if (record->groupId == kept->groupId) {
                const bool taken =
                    record->index == kCasterKeyedRecord ? buff.GetKey() == key : (overlap <= 0 || buff.GetKey() == key);
                if (!taken) continue;
                buff.SetPropIndex(index);
                buff.Restart(duration);
                if (key != 0) buff.SetKey(key);
                buff.SetBible(bible);
                if (apply) ApplyEffect(index, true, buff.GetKey(), 0);
                return;
            }
            if (record->refreshGroup != 0 && record->refreshGroup == kept->groupId) {
                buff.Restart(duration);
                if (apply) ApplyEffect(index, true, buff.GetKey(), 0);
                return;
            }
        }
    }
    // The overlap kept is the record's; the item table carries none, so it is 0 for every buff.
    m_vecBuff.emplace_back(index, duration, static_cast<unsigned>(m_vecBuff.size()), key, 0, bible);
    if (apply) ApplyEffect(index, true, key, 0);
}

void CBuff::Add(int index, float duration) {
    if (IBuffDisplayListener* display = CRegistered<IBuffDisplayListener>::Find())
        display->OnBuffRemoved(m_pOwner, index, 0);
    Add(index, duration, 0, 0, false, false);
}

void CBuff::Delete(int index, uint64_t key) {
    CVelocityInputs::Touch();
    const PropItem* record = Record(index);
    for (auto it = m_vecBuff.begin(); it != m_vecBuff.end(); ++it) {
        if (!SameGroup(*it, index, record) || !KeyMatches(it->GetKey(), key)) continue;
        m_vecBuff.erase(it);
        break;
    }
    ApplyEffect(index, false, key, 1);
}

void CBuff::DeleteWithAttr(int attribute) {
    if (attribute == 0) return;
    CVelocityInputs::Touch();
    for (size_t i = 0; i < m_vecBuff.size();) {
        const PropItem* kept = m_vecBuff[i].GetProp();
        if (!kept || kept->attrModif[0].nAttribute != attribute) {
            ++i;
            continue;
        }
        const int index = m_vecBuff[i].GetPropIndex();
        const uint64_t key = m_vecBuff[i].GetKey();
        m_vecBuff.erase(m_vecBuff.begin() + static_cast<std::ptrdiff_t>(i));
        ApplyEffect(index, false, key, 1);
    }
}

void CBuff::DeleteBibleBuff() {
    CVelocityInputs::Touch();
    std::erase_if(m_vecBuff, [](const CBuffElem& buff) { return buff.IsBible(); });
}

void CBuff::Cleanup() {
    for (CBuffElem& buff : m_vecBuff) buff.SetDuration(0);
}

CBuffElem* CBuff::Find(int index, uint64_t key) {
    // Most movers carry no buff: no record to look up then.
    if (m_vecBuff.empty()) return nullptr;
    const PropItem* record = Record(index);
    for (CBuffElem& buff : m_vecBuff)
        if (SameGroup(buff, index, record) && KeyMatches(buff.GetKey(), key)) return &buff;
    return nullptr;
}

bool CBuff::HasBuffOf(int index) {
    const PropItem* record = Record(index);
    for (const CBuffElem& buff : m_vecBuff)
        if (SameGroup(buff, index, record)) return true;
    return false;
}

CBuffElem* CBuff::FindWithKind(int itemKind) {
    return FindWithFilter([itemKind](CBuffElem& buff) {
        const PropItem* kept = buff.GetProp();
        return kept && kept->itemKind == itemKind;
    });
}

CBuffElem* CBuff::FindKind2(int kind2) {
    return FindWithFilter([kind2](CBuffElem& buff) {
        const PropItem* kept = buff.GetProp();
        return kept && kept->itemKind2 == kind2;
    });
}

CBuffElem* CBuff::FindWithFilter(bool (*pred)(CBuffElem&)) {
    return pred ? FindWithFilter([pred](CBuffElem& buff) { return pred(buff); }) : nullptr;
}

bool CBuff::IsBuffSameItemKind2(int kind2) {
    return IsBuffItemKind2ByFlags(kind2) || FindWithKind2(kind2) != nullptr;
}

float CBuff::GetBuffItemKind2_Rate(int kind2, int attribute) {
    float rate = 1.0f;
    for (const CBuffElem& buff : m_vecBuff) {
        const PropItem* kept = buff.GetProp();
        if (!kept || kept->itemKind2 != kind2) continue;
        for (const ItemAttrModif& modif : kept->attrModif)
            if (modif.nAttribute == attribute) rate += static_cast<float>(modif.dValue);
    }
    return rate;
}

template <class Keep> std::vector<CBuffElem>& CBuff::Select(Keep keep) {
    m_vecView.clear();
    for (size_t i = 0; i < m_vecBuff.size(); ++i) {
        m_vecBuff[i].SetPosition(static_cast<unsigned>(i));
        if (keep(m_vecBuff[i])) m_vecView.push_back(m_vecBuff[i]);
    }
    return m_vecView;
}

std::vector<CBuffElem>& CBuff::GetGoodBuffVector() {
    return Select([](const CBuffElem& buff) { return buff.GetGoodDeed() >= 0; });
}

std::vector<CBuffElem>& CBuff::GetNotGoodBuffVector() {
    return Select([](const CBuffElem& buff) { return buff.GetGoodDeed() < 0; });
}

std::vector<CBuffElem>& CBuff::GetGoodBuffVectorParty() {
    return Select([](const CBuffElem& buff) {
        return buff.GetGoodDeed() >= 0 && (buff.GetobjType() == 4 || buff.GetobjType() == 5);
    });
}

bool CBuff::IsHaveStun() {
    return FindWithFilter([](CBuffElem& buff) {
               const PropItem* kept = buff.GetProp();
               return kept && kept->attrModif[0].nAttribute == kAttrStun;
           }) != nullptr;
}

bool CBuff::IsBibleDebuff() const {
    for (const CBuffElem& buff : m_vecBuff)
        if (buff.GetPropIndex() == 25004) return true;
    return false;
}

void CBuff::AddApplyCallbackFunc(int index, std::function<void(bool)> callback) {
    if (callback) m_mapCallback.emplace(index, std::move(callback));
}

void CBuff::ApplyEffect(int index, bool apply, uint64_t key, int callKind) {
    if (!m_pOwner) return;
    const int type = m_pOwner->GetClassType();
    if (type != OBJTYPE_MOVER && type != OBJTYPE_USER) return;
    // A buff without a table record has no effects to apply or remove; who waits on it is still told.
    const PropItem* record = Record(index);
    if (!record) {
        CallApplyCallback(index, apply);
        RaceSkillsFollow();
        return;
    }
    CMover2D* mover = static_cast<CMover2D*>(m_pOwner);
    CMoverCommand* command = mover->GetCommand();
    const bool alive = mover->IsLive();
    const CMover2D* player = CMover2D::GetActiveMover();
    const bool own = player && mover->GetUserId() == player->GetUserId();
    const ItemAttrModif& first = record->attrModif[0];
    const bool stun = first.nAttribute == kAttrStun;
    constexpr int kObjType = 0; // the record's object type (none in the item table)
    bool effect = true;
    if (apply) {
        if (kObjType == kMorphKind && record->morphId > 0 && m_nMorphId == 0) m_nMorphId = record->morphId;
        if (stun && alive) {
            command->DoMotion(kMotionStun, true);
            if (own) AddDebuffMarker(IWorldEffects::kDebuffStun);
        }
        if (first.nAttribute == kAttrBloodDrain && alive && own) AddDebuffMarker(IWorldEffects::kDebuffBloodDrain);
        if (first.nAttribute == kAttrAntiMove && first.dValue < 0 && alive && own)
            AddDebuffMarker(IWorldEffects::kDebuffAntiMove);
        if (index == kBloodDrainBuff && alive) {
            effect = false;
            if (key == mover->GetUserId()) {
                if (mover->GetMotion() != kMotionBloodDrainSelf) command->DoMotion(kMotionBloodDrainSelf, false);
            } else {
                // The drained side throws a fragment of itself into the zone.
                if (CZone2D* zone = mover->GetZone())
                    WorldEffects().AddFragment(zone, mover->GetPosition(), kDrainFragmentCategory, kDrainFragmentIndex,
                                               kDrainFragmentMotion, 0, kDrainFragmentLife);
                command->DoMotion(kMotionBloodDrained, true);
                PlayRecordEffect(index, record);
            }
        }
        // The target bar lets go of the mover this buff hides.
        if (index == kHiddenFromTargetBarBuff && CZone2D::GetSelectObj() == m_pOwner) CHudEvents::ClearTarget();
        if (record->itemKind2 == kKind2Riding) {
            effect = false;
            if (callKind != kCallAll && record->sfx > 0) MountEffect(record);
            m_bRiding = true;
            CVelocityInputs::Touch();
        }
        // A bible's buff puts the bible's mark over its carrier.
        if (record->itemKind2 == kKind2Bible) mover->UpdateBibleEff(nullptr);
    } else {
        if (kObjType == kMorphKind && record->morphId > 0 && record->morphId == m_nMorphId) m_nMorphId = 0;
        if (stun && alive) command->DoStop(true);
        if (index == kBloodDrainBuff) {
            if (alive) command->DoStop(true);
            mover->unschedule(kBloodDrainUpdate);
        }
        effect = false;
        if (record->itemKind2 == kKind2EffectOnly) {
            PlayRecordEffect(index, record);
            return;
        }
        if (record->itemKind2 == kKind2Bible) mover->RemoveBibleEff();
        if (record->itemKind2 == kKind2Riding) {
            if (callKind != kCallAll && record->sfx > 0) MountEffect(record);
            m_bRiding = false;
            CVelocityInputs::Touch();
        }
    }
    if (effect) PlayRecordEffect(index, record);
    if (mover == CMover2D::GetActiveMover()) {
        IZoneEffects& zone = ZoneEffects();
        if (index == 20244 || index == 20252) zone.UpdateEnvTime(callKind == kCallRemove ? 1 : 0);
        if ((index == 20913 || index == 18009) && callKind == kCallRemove) zone.SetRavenpotion();
    }
    CallApplyCallback(index, apply);
    RaceSkillsFollow();
}

void CBuff::RaceSkillsFollow() {
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnRaceSkillStateChanged();
}

void CBuff::CallApplyCallback(int index, bool apply) {
    auto callback = m_mapCallback.find(index);
    if (callback != m_mapCallback.end()) callback->second(apply);
}

void CBuff::PlayRecordEffect(int index, const PropItem* record) {
    if (!record || record->sfx == 0) return;
    WorldEffects().AddSfx(m_pOwner->GetZone(), record->sfx, kBuffEffectMotion, m_pOwner, m_pOwner,
                          m_pOwner->GetPosition(), -1, m_pOwner->GetDirection(), index, false);
}

void CBuff::MountEffect(const PropItem* record) {
    FadeInOwner();
    const CVector3& at = m_pOwner->GetPosition();
    WorldEffects().AddInstantSfxWithSpi(m_pOwner->GetZone(), record->sfx, kBuffEffectMotion,
                                        CVector3(at.x, at.y + kMountEffectRise, at.z));
}

void CBuff::AddDebuffMarker(int kind) {
    WorldEffects().AddDebuffMark(m_pOwner->GetPosition(), kind);
}

void CBuff::FadeInOwner() {
    // Mounting and dismounting: the character appears anew over half a second.
    m_pOwner->stopActionByTag(kFadeTag);
    m_pOwner->setOpacity(0);
    if (plat::scene::FadeIn* fade = plat::scene::FadeIn::create(0.5f)) {
        fade->setTag(kFadeTag);
        m_pOwner->runAction(fade);
    }
}

void CBuff::ApplyEffectAll() {
    // Copy the indexes first: a callback may change the list. A mover's few buffs (every mover a zone
    // packet brings) are copied on the stack.
    constexpr size_t kOnStack = 16;
    std::pair<int, uint64_t> few[kOnStack];
    std::vector<std::pair<int, uint64_t>> many;
    std::pair<int, uint64_t>* buffs = few;
    if (m_vecBuff.size() > kOnStack) many.resize(m_vecBuff.size()), buffs = many.data();
    size_t count = 0;
    for (const CBuffElem& buff : m_vecBuff) buffs[count++] = {buff.GetPropIndex(), buff.GetKey()};
    for (size_t i = 0; i < count; ++i) ApplyEffect(buffs[i].first, true, buffs[i].second, 2);
}
