/*
 * Reads the campaign events and the player's progress from the login record and answers whether an
 * event is still open to the player. The block comes in a fixed order: three strings, the events,
 * then the progress records. Events and progress are joined by id through linear searches.
 * IsEventOpen also removes events from the list, so asking it changes what the getters return
 * afterwards.
 */
#include "event/CampaignEventManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

#include "core/Ar.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"
#include "world/LoginRecordBlocks.h"
#include "world/User.h"

CCampaignEventManager* CCampaignEventManager::m_pInstance = nullptr;

namespace {

// Bytes of one event in the record, not the size of the struct: 12 + 16 + 2 + 24 = 54. It must
// follow the reads in SerializeCampaignEventDataList, as the count is checked against it.
constexpr unsigned kEventBytes = 3 * 4 + 2 * 8 + 2 + 6 * 4;
constexpr unsigned kUserDataBytes = 3 * 4;

// Whether this login record reached the campaign block: a record that did not leaves the last
// character's campaign behind, which goes once the record has been read.
bool s_bLoginRead = false;

} // namespace

IMPLEMENT_SINGLETON(CCampaignEventManager)

bool CCampaignEventManager::SerializeClient(CAr& ar) {
    // Cleared before the first read, so that even a record cut inside the titles leaves no old
    // progress behind.
    m_vecUserData.clear();
    if (!SerializeCampaignEventDataTitle(ar) || !SerializeCampaignEventDataList(ar)) return false;
    const unsigned count = ar.GetByte();
    if (!ar.CountFits(count, kUserDataBytes, "campaign", "progress records", true)) return false;
    for (unsigned n = 0; n < count; ++n) {
        auto record = std::make_unique<UserCampaignEventData>();
        record->m_nId = ar.GetInt();
        record->m_nProgress = ar.GetInt();
        record->m_nState = ar.GetInt();
        // Tested before the record is stored: a cut record is dropped while the whole ones before
        // it stay.
        if (ar.IsShortRead()) return false;
        m_vecUserData.push_back(std::move(record));
    }
    // With a count of 0 the loop tests nothing, so a cut up to there is caught here.
    return !ar.IsShortRead();
}

bool CCampaignEventManager::SerializeCampaignEventDataTitle(CAr& ar) {
    // The declarators are evaluated left to right, which keeps the order of the record. Reading
    // into locals leaves the old titles untouched when the read falls short.
    std::string title = ar.GetString(), heading = ar.GetString(), notice = ar.GetString();
    if (ar.IsShortRead()) return false;
    m_strTitle = std::move(title);
    m_strCampaignTitle = std::move(heading);
    m_strCampaignNotice = std::move(notice);
    return true;
}

bool CCampaignEventManager::SerializeCampaignEventDataList(CAr& ar) {
    m_vecEvent.clear();
    const unsigned count = ar.GetByte();
    if (!ar.CountFits(count, kEventBytes, "campaign", "events", true)) return false;
    for (unsigned n = 0; n < count; ++n) {
        auto event = std::make_unique<CampaignEventData>();
        event->m_nId = ar.GetInt();
        event->m_nNameId = ar.GetInt();
        event->m_nGoal = ar.GetInt();
        event->m_nStart = ar.GetInt64();
        event->m_nEnd = ar.GetInt64();
        event->m_nRace = ar.GetWord();
        // The race number itself is the index, so slots 1 and 2 are filled and slot 0 is not read.
        for (int race = 1; race <= 2; ++race) {
            event->m_nItemIndex[race] = ar.GetInt();
            event->m_nItemCount[race] = ar.GetInt();
        }
        event->m_nCash = ar.GetInt();
        event->m_nGold = ar.GetInt();
        if (ar.IsShortRead()) return false;
        m_vecEvent.push_back(std::move(event));
    }
    return true;
}

// The events stay owned by the manager. A later SerializeClient or IsEventOpen can destroy them,
// so the list should not be kept across those calls.
std::vector<const CampaignEventData*> CCampaignEventManager::GetCampaignEventDataList() const {
    std::vector<const CampaignEventData*> list;
    for (const auto& event : m_vecEvent) list.push_back(event.get());
    return list;
}

const CampaignEventData* CCampaignEventManager::GetCampaignEventData(int id) const {
    for (const auto& event : m_vecEvent)
        if (event->m_nId == id) return event.get();
    return nullptr;
}

const UserCampaignEventData* CCampaignEventManager::GetUserCampaignEventData(int id) const {
    for (const auto& record : m_vecUserData)
        if (record->m_nId == id) return record.get();
    return nullptr;
}

void CCampaignEventManager::UpdateUserCampaignData(int id, int delta) {
    const CampaignEventData* event = GetCampaignEventData(id);
    // Progress for an event not in the list is ignored, since there is no goal to cap it with.
    if (!event) return;
    bool found = false;
    for (auto& record : m_vecUserData) {
        if (record->m_nId != id) continue;
        found = true;
        // Summed wide: a server's delta near an int's end must not wrap the progress.
        long long sum = static_cast<long long>(record->m_nProgress) + delta;
        // Progress 8 with a delta of 5 and a goal of 10 gives 13, kept as 10.
        if (sum > event->m_nGoal) sum = event->m_nGoal;
        record->m_nProgress = static_cast<int>(std::max<long long>(sum, std::numeric_limits<int>::min()));
    }
    if (found) return;
    auto record = std::make_unique<UserCampaignEventData>();
    record->m_nId = id;
    record->m_nProgress = delta;
    m_vecUserData.push_back(std::move(record));
}

// State 1 stops the event from counting as open in IsEventOpen. Without a record for the id
// nothing changes.
void CCampaignEventManager::UpdateUserCampaignData(int id) {
    for (auto& record : m_vecUserData)
        if (record->m_nId == id) record->m_nState = 1;
}

bool CCampaignEventManager::IsEventOpen() {
    // The whole clock: its low 32 bits alone turn negative after 2038, and an ended event would stay
    // open for good. Without a player no race is known: the race test waits for one rather than dropping
    // every event of a race.
    const long long now = static_cast<long long>(client_t());
    return IsEventOpen(now, User::IsUser() ? User::GetRace() : 0);
}

bool CCampaignEventManager::IsEventOpen(long long now, int race) {
    // An event ending exactly at `now` is already over. Race 0 on either side skips the race test:
    // a player of race 1 loses events of race 2 but keeps those of race 0. Removed events return
    // only with another read of the block.
    std::erase_if(m_vecEvent, [&](const std::unique_ptr<CampaignEventData>& event) {
        return event->m_nEnd <= now || (race != 0 && event->m_nRace != 0 && event->m_nRace != race);
    });
    for (const auto& event : m_vecEvent) {
        const UserCampaignEventData* record = GetUserCampaignEventData(event->m_nId);
        // An event without a progress record counts as open, just like one whose state is still 0.
        if (!record || record->m_nState == 0) return true;
    }
    return false;
}

// ---- Installed by the floor list.
void InstallCampaignEventManager() {
    SetLoginBlockReader(ELoginBlock::kCampaignEvents, [](CAr& ar) {
        // Set before the read, so a block that fails halfway still counts as reached and keeps the
        // manager.
        s_bLoginRead = true;
        CCampaignEventManager* campaign = CCampaignEventManager::GetInstance();
        return campaign && campaign->SerializeClient(ar);
    });
    AddLoginTailListener([] {
        if (!s_bLoginRead) CCampaignEventManager::DestroyInstance();
        // Reset for the next login record, which has to reach the block by itself.
        s_bLoginRead = false;
    });
}
