/*
 * Keeps the player's monster collection, a level and count per monster plus the ids of groups
 * already rewarded, and decides when its two badges are due. The login block replaces both lists;
 * later updates and rewards change them one entry at a time and then ask the notice manager to
 * check again. The badge tests compare these lists with the collection table, and the level test
 * also looks through the player's inventory for coin items. The install function at the end
 * registers the tests, the new-item hook and the login reader.
 */
#include "growth/CollectionManager.h"

#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "data/PropItem.h"
#include "features/PropCollection.h"
#include "growth/GrowthHooks.h"
#include "item/Bag.h"
#include "itemuse/NetMsgItem.h"
#include "maps/GameNoticeMng.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

CCollectionManager* CCollectionManager::m_pInstance = nullptr;

namespace {
// The three 4-byte ints that MonsterCollectionInfo::SerializeClient reads; a field added there has
// to be counted here, or the size check in the login reader passes counts that do not fit.
constexpr unsigned kMonsterBytes = 3 * 4;
constexpr unsigned kGroupBytes = 4;

void CheckBadge(int type) {
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(type, false);
}

constexpr int kCoinItemKind = 801;

// An item without a table record counts as no coin.
bool IsCoinItem(const CItem& item) {
    const PropItem* prop = item.GetProp();
    return prop && prop->itemKind2 == kCoinItemKind;
}

} // namespace

void MonsterCollectionInfo::SerializeClient(CAr& ar) {
    m_nMonsterId = ar.GetInt();
    m_nLevel = ar.GetInt();
    m_nCount = ar.GetInt();
}

IMPLEMENT_SINGLETON(CCollectionManager)

bool CCollectionManager::SerializeClient(CAr& ar) {
    // Both lists are emptied before anything is read, so a refused count leaves no entries from an
    // earlier login behind.
    m_vecCollection.clear();
    m_vecRewardId.clear();
    const unsigned monsters = ar.GetWord();
    if (!ar.CountFits(monsters, kMonsterBytes, "monster collection", "monsters", true)) return false;
    m_vecCollection.reserve(monsters);
    for (unsigned n = 0; n < monsters; ++n) {
        MonsterCollectionInfo info;
        info.SerializeClient(ar);
        m_vecCollection.push_back(info);
    }
    const unsigned groups = ar.GetWord();
    // When this second count is refused, the monsters already read stay in the list while the
    // reward list remains empty.
    if (!ar.CountFits(groups, kGroupBytes, "monster collection", "groups", true)) return false;
    m_vecRewardId.reserve(groups);
    for (unsigned n = 0; n < groups; ++n) m_vecRewardId.push_back(ar.GetInt());
    return true;
}

// Takes a monster's new level and count as absolute values, not as increments. Returns false, with
// nothing changed and no badge checked, when the table is absent, the id is 0 or the table does
// not know the monster.
bool CCollectionManager::OnUpdateCollection(const MonsterCollectionInfo& info) {
    const CPropCollection* table = CPropCollection::GetInstance();
    if (!table || info.m_nMonsterId == 0 || !table->GetPropCollectionMonster(0, info.m_nMonsterId)) return false;
    bool found = false;
    for (MonsterCollectionInfo& held : m_vecCollection) {
        // The loop runs on after a match, so if the login block listed a monster twice, both
        // entries get the new values.
        if (held.m_nMonsterId != info.m_nMonsterId) continue;
        held.m_nLevel = info.m_nLevel;
        held.m_nCount = info.m_nCount;
        found = true;
    }
    if (!found) m_vecCollection.push_back(info);
    CheckBadge(kLevelNotice);
    CheckBadge(kRewardNotice);
    return true;
}

void CCollectionManager::OnCollectionReward(int groupId) {
    // Recorded before the badge check, because the reward test skips groups found in this list.
    m_vecRewardId.push_back(groupId);
    CheckBadge(kRewardNotice);
    const CPropCollection* table = CPropCollection::GetInstance();
    // Without a table the gold counts as 0, and no reward is shown; the group still stays marked
    // as rewarded.
    const int gold = table ? table->GetRewardGold(groupId) : 0;
    if (gold != 0) ShowGrowthReward(gold, 0);
}

bool CCollectionManager::IsCollectionReward(int groupId) const {
    for (int id : m_vecRewardId)
        if (id == groupId) return true;
    return false;
}

MonsterCollectionInfo* CCollectionManager::GetCollectionInfo(int monsterId) {
    for (MonsterCollectionInfo& info : m_vecCollection)
        if (info.m_nMonsterId == monsterId) return &info;
    return nullptr;
}

// Tells whether a coin can still raise something. It goes through the table's monsters that take
// this item, and one of them already at its levelCount makes the answer false. A monster the
// player has no entry for counts as still to be raised.
bool CCollectionManager::GameNotice_Monster_Collect_LevelCheck(const CItem& item) const {
    const CPropCollection* table = CPropCollection::GetInstance();
    if (!table) return false;
    bool taken = false;
    for (const PropCollectionMonster& record : table->GetMonster()) {
        if (record.collectionItem != item.GetIndex()) continue;
        const MonsterCollectionInfo* held = GetCollectionInfo(record.monsterId);
        if (held && held->m_nLevel >= record.levelCount) return false;
        taken = true;
    }
    // A coin no monster takes has nothing to raise.
    return taken;
}

bool CCollectionManager::GameNotice_Monster_Collect() const {
    CUser2D* player = CUser2D::GetActiveUser();
    CBag* inventory = player ? player->GetInventory() : nullptr;
    if (!inventory) return false;
    for (int i = 0; i < inventory->GetPackCount(); ++i) {
        const CItem* item = inventory->GetItemAt(i);
        // The cheap kind test comes first, so the table is walked for coin items alone.
        if (item && IsCoinItem(*item) && GameNotice_Monster_Collect_LevelCheck(*item)) return true;
    }
    return false;
}

bool CCollectionManager::GameNotice_Monster_Collect_Reward() const {
    const CPropCollection* table = CPropCollection::GetInstance();
    if (!table) return false;
    for (const PropCollectionGroup& group : table->GetGroup()) {
        // Reward ids are matched against the group's zoneId, so OnCollectionReward has to be given
        // that same value.
        if (IsCollectionReward(group.zoneId)) continue;
        int reached = 0;
        int needed = 0;
        for (int monsterId : group.monsters) {
            const PropCollectionMonster* record = table->GetPropCollectionMonster(0, monsterId);
            if (!record) continue;
            const MonsterCollectionInfo* held = GetCollectionInfo(monsterId);
            // Levels are summed over the group. With levelCounts 3 and 5 the group needs 8: levels
            // 3 and 4 reach 7 and light nothing, 3 and 5 do. A monster not yet held adds 0 to the
            // reached sum but its full levelCount to the needed one.
            reached += held ? held->m_nLevel : 0;
            needed += record->levelCount;
        }
        // A group none of whose monsters has a level to reach has no reward to claim.
        if (needed > 0 && reached >= needed) return true;
    }
    return false;
}

// Static so that it fits the plain function pointer of the item hooks; it therefore fetches the
// instance itself and does nothing while none exists.
void CCollectionManager::OnNewItem(const CItem* item) {
    const CCollectionManager* book = m_pInstance;
    if (!item || !book || !IsCoinItem(*item) || !book->GameNotice_Monster_Collect_LevelCheck(*item)) return;
    // This one coin has already passed the test, so true is passed here, where CheckBadge passes
    // false.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(kLevelNotice, true);
}

// ---- Installed by the floor list.
void InstallCollectionManager() {
    // The collection's two badges, and the coin items that arrive lighting the first at once.
    CGameNoticeMng::SetChecker(CCollectionManager::kLevelNotice, [](bool) {
        // The pointer is tested rather than GetInstance called, so a badge check before login
        // creates no collection.
        const CCollectionManager* book = CCollectionManager::m_pInstance;
        return book && book->GameNotice_Monster_Collect();
    });
    CGameNoticeMng::SetChecker(CCollectionManager::kRewardNotice, [](bool) {
        const CCollectionManager* book = CCollectionManager::m_pInstance;
        return book && book->GameNotice_Monster_Collect_Reward();
    });
    CNetMsgItem::GetHooks().pfnNewItem = &CCollectionManager::OnNewItem;
    SetLoginBlockReader(ELoginBlock::kMonsterCollection, [](CAr& ar) {
        // A block that passed both count checks can still end early, so the short-read flag is
        // part of the result.
        return CCollectionManager::GetInstance()->SerializeClient(ar) && !ar.IsShortRead();
    });
}
