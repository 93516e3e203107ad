/*
 * Keeps the list of coin items and turns two of their kinds into inventory and bank slots. The
 * login block only fills the list, while an item from the game connection goes through
 * AddCoinItem, which stores it and applies it at once. Pack sizes are worked out from the
 * settings' base count plus the stored value.
 */
#include "shop/CoinItemManager.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "item/Container.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/ItemBank.h"
#include "messages/NetGameHooks.h"
#include "shell/GameConfig.h"
#include "shop/RetiredInstances.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

namespace {
// One item of the login block: u16 id, u32 value, f64 end time.
constexpr unsigned kItemBytes = 2 + 4 + 8;
} // namespace

CCoinItemManager* CCoinItemManager::m_pInstance = nullptr;

CCoinItemManager* CCoinItemManager::GetInstance() {
    return MakeSingleton(m_pInstance, &CCoinItemManager::DestroyInstance,
                         [] { return new (std::nothrow) CCoinItemManager; });
}

void CCoinItemManager::DestroyInstance() {
    DeleteInstances(m_pInstance);
}

void CCoinItemManager::ClearInstance() {
    RetireInstance(m_pInstance);
}

void CCoinItemManager::SerializeClient(CAr& ar) {
    // An archive that is being written leaves the list untouched.
    if (!ar.IsLoading()) return;
    m_vecItems.clear();
    const unsigned count = ar.GetWord();
    for (unsigned i = 0; i < count; ++i) {
        // Each item takes exactly 14 bytes, so this one check covers all three reads below. Items
        // read before a cut stay in the list.
        if (ar.GetBytesLeft() < kItemBytes) {
            CLogText::LogMobile(plat::core::kInfo, "coin items: the block holds %u of its %u items", i, count);
            ar.RefuseRest();
            return;
        }
        CoinItem item;
        item.nKind = ar.GetWord();
        item.nValue = static_cast<int>(ar.GetUnsigned());
        item.dEndTime = ar.GetDouble();
        // Kinds are not compared here: one that comes twice is stored twice, and the lookups
        // return the first.
        m_vecItems.push_back(item);
    }
}

const CCoinItemManager::CoinItem* CCoinItemManager::Find(int kind) const {
    for (const CoinItem& item : m_vecItems)
        if (item.nKind == kind) return &item;
    return nullptr;
}

// The pointer leads into the vector, so it must not be kept across a push_back or a new login
// block.
CCoinItemManager::CoinItem* CCoinItemManager::FindCoinItem(int kind) {
    for (CoinItem& item : m_vecItems)
        if (item.nKind == kind) return &item;
    return nullptr;
}

int CCoinItemManager::GetInventoryExtra() const {
    // The end time is not looked at, so the value counts as long as the item is in the list.
    const CoinItem* item = Find(kKindInventory);
    return item ? item->nValue : 0;
}

int CCoinItemManager::GetBankExtra() const {
    const CoinItem* item = Find(kKindBank);
    return item ? item->nValue : 0;
}

void CCoinItemManager::AddCoinItem(int kind, int value, double endTime) {
    CoinItem* item = FindCoinItem(kind);
    if (item) {
        // The new value replaces the old one and is not added to it: 10 followed by 5 leaves 5.
        item->nValue = value;
        item->dEndTime = endTime;
    } else {
        m_vecItems.push_back({kind, value, endTime});
        // Taken after the push_back, which may move the vector's storage and would leave an
        // earlier pointer dangling.
        item = &m_vecItems.back();
    }
    Apply(item);
}

void CCoinItemManager::Apply(const CoinItem* item) {
    if (!item || (item->nKind != kKindInventory && item->nKind != kKindBank)) return;
    CUser2D* user = CUser2D::GetActiveUser();
    CGameConfig* config = CGameConfig::GetInstance();
    // Without a user or settings the pack keeps its size, but the item stays in the list and the
    // bank window below is still refreshed.
    if (user && config) {
        CContainer* container = user->GetContainer();
        if (item->nKind == kKindInventory) {
            // Sets a total, not an increase, so applying the same item again changes nothing: base
            // 30 and value 10 give 40 each time.
            container->GetInventory()->SetPackCount(config->GetCoinItemValue1() + item->nValue);
            CTabCharacterEquip::RefreshOpenTab(true);
        } else {
            container->GetBank()->SetPackCount(config->GetCoinItemValue2() + item->nValue);
        }
    }
    // Runs for the inventory kind as well as the bank kind.
    if (CWndItemBank* bank = CWndItemBank::GetInstance()) bank->OnUpdateInventory();
}

// ---- Installed by the floor list.
void InstallCoinItemManager() {
    // The game connection's coin items reach the list.
    SetCoinItemHook([](int kind, int value, double endTime) {
        CCoinItemManager::GetInstance()->AddCoinItem(kind, value, endTime);
    });
    // The login record's coin-item block; a cut inside it stops the record there.
    SetLoginBlockReader(ELoginBlock::kCoinItems, [](CAr& ar) {
        CCoinItemManager* coins = CCoinItemManager::GetInstance();
        if (!coins) return false;
        coins->SerializeClient(ar);
        return !ar.IsShortRead();
    });
}
