#include "combat/Aggro.h"

#include <algorithm>
#include <limits>
#include <new>

#include "core/Singleton.h"
#include "platform/scene/director.h"
#include "platform/scene/scheduler.h"
#include "world/Ctrl2D.h"
#include "world/User2D.h"

namespace {
const char* const kUpdateKey = "CAggro::OnUpdate";

// The first record whose id is not below `id`.
template <class Records> auto LowerBound(Records& records, unsigned long id) {
    return std::lower_bound(records.begin(), records.end(), id,
                            [](const auto& record, unsigned long key) { return record.first < key; });
}
} // namespace

CAggro* CAggro::m_pInstance = nullptr;

CAggro::CAggro() = default;

CAggro::~CAggro() {
    if (plat::scene::Director* director = plat::scene::Director::getInstance())
        if (plat::scene::Scheduler* scheduler = director->getScheduler()) scheduler->unschedule(kUpdateKey, this);
    InitAggro();
}

CAggro* CAggro::GetInstance() {
    return MakeSingleton(m_pInstance, &CAggro::DestroyInstance, [] {
        CAggro* aggro = new (std::nothrow) CAggro;
        if (aggro)
            if (plat::scene::Director* director = plat::scene::Director::getInstance())
                if (plat::scene::Scheduler* scheduler = director->getScheduler())
                    scheduler->schedule(
                        [](float dt) {
                            if (m_pInstance) m_pInstance->OnUpdate(dt);
                        },
                        aggro, 1.0f, false, kUpdateKey);
        return aggro;
    });
}

void CAggro::DestroyInstance() {
    ReleaseSingleton(m_pInstance);
}

void CAggro::ClearInstance() {
    m_pInstance = nullptr;
}

void CAggro::Add(CCtrl2D* attacker, int points) {
    if (!attacker || !attacker->IsPlayer() || points == 0) return;
    const unsigned long id = attacker->GetId();
    auto at = LowerBound(m_vecAttacker, id);
    if (at == m_vecAttacker.end() || at->first != id) at = m_vecAttacker.insert(at, {id, ATTACKER{}});
    ATTACKER& record = at->second;
    // The sum is taken wide and held within an int: the points come from the server's damage values.
    const long long sum = static_cast<long long>(record.nPoints) + points;
    record.nPoints = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    record.nLife = kLife;
}

void CAggro::DeleteAggro(CCtrl2D* control) {
    if (!control || !control->IsPlayer()) return;
    const auto at = LowerBound(m_vecAttacker, control->GetId());
    if (at != m_vecAttacker.end() && at->first == control->GetId()) m_vecAttacker.erase(at);
}

void CAggro::InitAggro() {
    m_vecAttacker.clear();
}

bool CAggro::IsAttacking() const {
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    const CMoverCommand* command = player->GetCommand();
    return command->IsPrimaryAction(CAction::TYPE_ATTACK) || command->IsPrimaryAction(CAction::TYPE_SKILL);
}

void CAggro::OnUpdate(float) {
    if (!CUser2D::GetActiveUser()) return;
    // While the player fights, nobody is forgotten.
    if (IsAttacking()) return;
    std::erase_if(m_vecAttacker, [](Records::value_type& record) { return --record.second.nLife <= 0; });
}

const ATTACKER* CAggro::Find(unsigned long id) const {
    const auto at = LowerBound(m_vecAttacker, id);
    return at == m_vecAttacker.end() || at->first != id ? nullptr : &at->second;
}
