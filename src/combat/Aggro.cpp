/*
 * Keeps a decaying record of the players who hurt the player's character. Add sums the points of a
 * hit and refills the record's life; the scheduled OnUpdate wears that life down outside a fight
 * and drops the record at zero. The map holds plain pointers into the record pool, so a record
 * goes through FreeRecord before its entry is erased.
 */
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
}

CAggro* CAggro::m_pInstance = nullptr;

CAggro::CAggro() : m_mapAttacker(10, &m_poolRecords) {}

CAggro::~CAggro() {
    // The key and target must be the ones given to schedule in GetInstance, or the tick would
    // outlive the object.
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
                            // The tick reads the static pointer instead of a captured one, so it
                            // does nothing once ClearInstance has nulled it.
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
    ATTACKER*& record = m_mapAttacker[attacker->GetId()];
    if (!record) record = std::pmr::polymorphic_allocator<ATTACKER>(&m_poolRecords).new_object<ATTACKER>();
    // The sum is taken wide and held within an int: the points come from the server's damage values.
    const long long sum = static_cast<long long>(record->nPoints) + points;
    // With 2147483600 points held, a hit of 100 is kept as 2147483647. A negative hit stops at 0
    // and still refills the life.
    record->nPoints = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    record->nLife = kLife;
}

void CAggro::FreeRecord(ATTACKER* record) {
    std::pmr::polymorphic_allocator<ATTACKER>(&m_poolRecords).delete_object(record);
}

void CAggro::DeleteAggro(CCtrl2D* control) {
    if (!control || !control->IsPlayer()) return;
    auto found = m_mapAttacker.find(control->GetId());
    if (found == m_mapAttacker.end()) return;
    FreeRecord(found->second);
    m_mapAttacker.erase(found);
}

void CAggro::InitAggro() {
    for (auto& [id, record] : m_mapAttacker) FreeRecord(record);
    m_mapAttacker.clear();
}

bool CAggro::IsAttacking() const {
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    const CMoverCommand* command = player->GetCommand();
    return command->IsPrimaryAction(CAction::TYPE_ATTACK) || command->IsPrimaryAction(CAction::TYPE_SKILL);
}

void CAggro::OnUpdate(float) {
    // Without an active user nothing decays.
    if (!CUser2D::GetActiveUser()) return;
    const bool attacking = IsAttacking();
    for (auto it = m_mapAttacker.begin(); it != m_mapAttacker.end();) {
        if (attacking) {
            ++it;
            continue;
        }
        // A record at 180 goes on the 180th tick outside a fight. Since erase returns the next
        // iterator, this branch must not advance as well.
        if (--it->second->nLife <= 0) {
            FreeRecord(it->second);
            it = m_mapAttacker.erase(it);
        } else {
            ++it;
        }
    }
}

const ATTACKER* CAggro::Find(unsigned long id) const {
    auto found = m_mapAttacker.find(id);
    return found == m_mapAttacker.end() ? nullptr : found->second;
}
