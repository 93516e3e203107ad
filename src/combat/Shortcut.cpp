/*
 * Keeps the player's shortcut slots in step with the server and stores the auto-hunt switches
 * locally. The login record fills the slot array through the reader installed at the end. Later
 * edits go through SetAt or RemoveAt, which send their requests and change the array.
 * CShortcut::Serialize handles both directions, so the login block and the 330 request share one
 * layout.
 */
#include "combat/Shortcut.h"

#include <cinttypes>
#include <cstdio>
#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "net/NetGameRequests.h"
#include "net/NetMsgHandler.h"
#include "platform/store/user_default.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

void CShortcut::Serialize(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutByte(static_cast<unsigned char>(m_nType));
        switch (m_nType) {
        case SHORTCUT_ITEM:
            // The value travels as 16 bits, so it must lie within -32768..32767 to come back
            // unchanged.
            ar.PutShort(static_cast<short>(m_nValue));
            ar.PutDWord(m_dwItemId);
            break;
        case SHORTCUT_SKILL:
        case SHORTCUT_SKILL_INDEX: ar.PutShort(static_cast<short>(m_nValue)); break;
        case SHORTCUT_TEXT: ar.PutString(m_strText); break;
        default: break;
        }
        return;
    }
    *this = CShortcut{};
    m_nType = ar.GetByte();
    switch (m_nType) {
    case SHORTCUT_ITEM:
        m_nValue = ar.GetShort();
        m_dwItemId = static_cast<uint32_t>(ar.GetDWord());
        break;
    case SHORTCUT_SKILL:
    case SHORTCUT_SKILL_INDEX: m_nValue = ar.GetShort(); break;
    case SHORTCUT_TEXT: m_strText = ar.GetString(); break;
    default: break;
    }
}

CShortcutManager* CShortcutManager::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CShortcutManager)

void CShortcutManager::ClearInstance() {
    m_pInstance = nullptr;
}

void CShortcutManager::Serialize(CAr& ar) {
    if (!ar.IsLoading()) return;
    // No count or slot number is read: the position in the stream is the slot, so each entry must
    // consume exactly what its type wrote.
    for (CShortcut& shortcut : m_aShortcut) shortcut.Serialize(ar);
}

CShortcut* CShortcutManager::GetAt(int slot) {
    // The pointer leads into the live array, so writing through it after passing slot 25 changes
    // slot 0, and the server is not told.
    return (slot >= 0 && slot < kSlotCount) ? &m_aShortcut[slot] : &m_aShortcut[0];
}

bool CShortcutManager::RemoveAt(int slot, const CShortcut& shortcut) {
    if (slot < 0 || slot >= kSlotCount) return false;
    // 331 out: u8 slot
    SendRequest(NetGame().GetNetManager(), 331, static_cast<unsigned char>(slot));
    m_aShortcut[slot] = shortcut;
    return true;
}

bool CShortcutManager::SetAt(int slot, const CShortcut& shortcut) {
    // RemoveAt also does the range check and the local store, so the indexing below relies on its
    // result.
    if (!RemoveAt(slot, shortcut)) return false;
    // 330 out: u8 slot | the shortcut as CShortcut::Serialize writes it
    CNetRequest put(NetGame().GetNetManager(), 330);
    PutRequestValues(put, static_cast<unsigned char>(slot));
    m_aShortcut[slot].Serialize(put);
    put.Send();
    return true;
}

void CShortcutManager::Clear() {
    for (CShortcut& shortcut : m_aShortcut) shortcut = CShortcut{};
}

namespace {

// "<user id>_AutoHuntSlot_<slot>"
std::string AutoHuntKey(uint64_t userId, int slot) {
    char key[64];
    // User 42 and slot 3 give "42_AutoHuntSlot_3". The longest possible result fits well within
    // the 64 bytes.
    std::snprintf(key, sizeof(key), "%" PRId64 "_AutoHuntSlot_%d", static_cast<int64_t>(userId), slot);
    return key;
}

} // namespace

void CShortcutManager::SetAutoHuntCheck(int slot, bool on) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (slot < 0 || slot >= kAutoHuntSlots || !player) return;
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setBoolForKey(AutoHuntKey(player->GetUserId(), slot).c_str(), on);
    store->flush();
}

bool CShortcutManager::GetAutoHuntCheck(int slot) const {
    CUser2D* player = CUser2D::GetActiveUser();
    if (slot < 0 || slot >= kAutoHuntSlots || !player) return false;
    // A switch that was never stored reads as on, whereas a bad slot or no active player reads as
    // off.
    return plat::store::UserDefault::getInstance()->getBoolForKey(AutoHuntKey(player->GetUserId(), slot).c_str(), true);
}

// The shortcut slots read their block of the player's login record.
// ---- Installed by the floor list.
void InstallShortcut() {
    SetLoginBlockReader(ELoginBlock::kShortcuts, [](CAr& ar) {
        if (CShortcutManager* shortcuts = CShortcutManager::GetInstance()) shortcuts->Serialize(ar);
        return true;
    });
}
