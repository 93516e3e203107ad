/*
 * Keeps the active player's transform card state and feeds it from three sides: the login block,
 * later redraw updates and the user-default store. SerializeClient rebuilds the card counts,
 * collections and redraw records in stream order, then hands the equipped card to the player.
 * Redraw records are keyed by serial and leave the map when an update confirms them or
 * UpdateRedrawExpireTime finds them expired. Quick slots and the saved card go through PlayerKey,
 * so they belong to one character. InstallTransForm connects this state to other modules through
 * hooks and must run before they rely on it.
 */
#include "growth/TransForm.h"

#include <new>
#include <string>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"
#include "features/PropTransform.h"
#include "growth/NetMsgTransForm.h"
#include "growth/PlayerKeys.h"
#include "growth/TransformRedraw.h"
#include "item/Container.h"
#include "itemwindows/GachaItemSelectAniLayer.h"
#include "menus/WndSubMenu.h"
#include "platform/store/user_default.h"
#include "world/LoginRecordBlocks.h"
#include "world/TransFormCards.h"
#include "world/User2D.h"

namespace {

// These sizes must match what the readers below consume per entry, because the count checks
// multiply by them. Three cards, for example, need 12 bytes.
constexpr unsigned kCountEntryBytes = 4; // u16 card, u16 count
constexpr unsigned kCollectionBytes = 7; // u16 id, u32 flags, bool
// ReadRedraw takes 4 + 4 + 8 + 1 = 17 bytes. A smaller figure would let an oversized count
// through, a larger one would refuse a valid list.
constexpr unsigned kRedrawBytes = 17;    // u32 serial, u32 card, i64 expiry, u8 used

// Shared by the login list and the single update, so both keep one field order. It does not test
// for a short read; that is left to the callers.
TransFormRedraw ReadRedraw(CAr& ar) {
    TransFormRedraw record;
    record.m_nSerial = static_cast<int>(ar.GetUnsigned());
    record.m_nTransformId = static_cast<int>(ar.GetUnsigned());
    record.m_nExpireTime = ar.GetInt64();
    record.m_nRedrawUsed = ar.GetByte();
    return record;
}

} // namespace

CTransForm* CTransForm::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CTransForm)

bool CTransForm::SerializeClient(CAr& ar, bool) {
    m_mapCount.clear();
    m_vecCollection.clear();
    const unsigned cards = ar.GetWord();
    if (!ar.CountFits(cards, kCountEntryBytes, "transforms", "cards")) return false;
    for (unsigned n = 0; n < cards; ++n) {
        // The id is read in its own statement because C++ fixes no order between two reads inside
        // one argument list.
        const int id = ar.GetWord();
        SetCountTransForm(id, ar.GetWord());
    }
    const unsigned collections = ar.GetWord();
    if (!ar.CountFits(collections, kCollectionBytes, "transforms", "collections")) return false;
    for (unsigned n = 0; n < collections; ++n) SetCollection(ar);
    if (!SetRedrawInfo(ar)) return false;
    const int card = ar.GetWord();
    const int seconds = ar.GetInt();
    m_bKeep = ar.GetBool();
    // One test after the last field covers the three reads above, so a truncated block never
    // changes the player's look.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "transforms: the equipped card is cut short");
        return false;
    }
    // Without an active player the cards are still kept and the block counts as read.
    if (CUser2D* player = CUser2D::GetActiveUser()) player->SetTransFormInfo(card, seconds, false);
    return true;
}

void CTransForm::SetCollection(CAr& ar) {
    const int id = ar.GetWord();
    TransFormCollection* record = nullptr;
    // Ids stay unique in the list, since a record is appended only when this search finds none.
    for (auto& known : m_vecCollection)
        if (known->m_nCollectionId == id) record = known.get();
    const bool fresh = record == nullptr;
    if (fresh) {
        // Each record has its own allocation, so pointers given out by GetCollection survive the
        // vector growing. They do not survive SerializeClient, which clears the list.
        m_vecCollection.push_back(std::make_unique<TransFormCollection>());
        record = m_vecCollection.back().get();
    }
    record->m_nCollectionId = id;
    record->m_MemberFlags.SetData(ar.GetUnsigned());
    record->m_bActive = ar.GetBool();
}

const TransFormCollection* CTransForm::GetCollection(int id) const {
    for (const auto& record : m_vecCollection)
        if (record->m_nCollectionId == id) return record.get();
    return nullptr;
}

std::vector<const TransFormCollection*> CTransForm::GetCollectionList() const {
    std::vector<const TransFormCollection*> list;
    for (const auto& record : m_vecCollection) list.push_back(record.get());
    return list;
}

bool CTransForm::SetRedrawInfo(CAr& ar) {
    const unsigned count = ar.GetWord();
    if (!ar.CountFits(count, kRedrawBytes, "transforms", "redraw records")) return false;
    // Cleared only after the count has been accepted, so a refused list leaves the earlier records
    // in place.
    m_mapRedraw.clear();
    for (unsigned n = 0; n < count; ++n) {
        const TransFormRedraw record = ReadRedraw(ar);
        m_mapRedraw[record.m_nSerial] = record;
    }
    if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) bar->UpdateVisibleTransformRedrawBtn();
    return true;
}

int CTransForm::OnTransformRedrawInfo(CAr& ar, TransFormRedraw* out) {
    const int kind = ar.GetByte();
    const TransFormRedraw record = ReadRedraw(ar);
    // The record is copied out before the short-read test, so a caller must check for -1 before
    // using it.
    if (out) *out = record;
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "transforms: a redraw update is cut short");
        return -1;
    }
    // Kinds 0 and 1 overwrite a record with the same serial. Only kind 0 raises the button flag,
    // and a kind above 2 changes nothing but is still returned.
    if (kind == 0 || kind == 1) m_mapRedraw[record.m_nSerial] = record;
    if (kind == 0) m_bShowRedrawBtn = true;
    if (kind == 2) m_mapRedraw.erase(record.m_nSerial);
    return kind;
}

bool CTransForm::IsOwnedRedrawCard(int id) const {
    for (const auto& [serial, record] : m_mapRedraw)
        if (record.m_nTransformId == id) return true;
    return false;
}

void CTransForm::UpdateRedrawExpireTime() {
    const int64_t now = static_cast<int64_t>(client_t());
    bool erased = false;
    for (auto it = m_mapRedraw.begin(); it != m_mapRedraw.end();) {
        // The expiry second itself counts as expired: with now at 1000, a record expiring at 1000
        // goes and one expiring at 1001 stays.
        if (it->second.m_nExpireTime <= now) {
            // Sent before the erase, which destroys the record holding the serial. The erase then
            // returns the next valid iterator, so the loop advances by itself only in the other
            // branch.
            CNetMsgTransForm::GetInstance()->SendTransformRedrawCheckTime(it->second.m_nSerial);
            it = m_mapRedraw.erase(it);
            erased = true;
        } else {
            ++it;
        }
    }
    // The redraw screens show these records: they rebuild or close before anything reads one again.
    if (erased) OnTransformRedrawRecordsChanged();
}

void CTransForm::SetTransformQuick(int id, int slot) {
    // Valid slots are 0 to 5; slot 6 is logged and neither memory nor the store changes.
    if (slot < 0 || slot >= kQuickSlots) {
        CLogText::LogMobile(plat::core::kInfo, "transforms: quick slot %d does not exist", slot);
        return;
    }
    m_vecQuickSlot[slot] = id;
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    for (int n = 0; n < kQuickSlots; ++n)
        store->setIntegerForKey(PlayerKey("_transform_quick_slot_" + std::to_string(n)).c_str(), m_vecQuickSlot[n]);
}

std::vector<int> CTransForm::GetTransformQuickList() {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    // Re-read from the store on each call, so the list follows a change of active player; a slot
    // never saved comes back as 0.
    for (int n = 0; n < kQuickSlots; ++n)
        m_vecQuickSlot[n] = store->getIntegerForKey(PlayerKey("_transform_quick_slot_" + std::to_string(n)).c_str(), 0);
    return m_vecQuickSlot;
}

void CTransForm::SetTransformSave(int id) {
    plat::store::UserDefault::getInstance()->setIntegerForKey(PlayerKey("_transform_save").c_str(), id);
}

int CTransForm::GetTransformSave() const {
    return plat::store::UserDefault::getInstance()->getIntegerForKey(PlayerKey("_transform_save").c_str(), 0);
}

int CTransForm::GetAttackType(int classValue) {
    // Values outside the listed cases, such as 4 or 5, fall through to 0.
    switch (classValue) {
    case 1:
    case 3:
    case 6:
    case 8: return 1;
    case 2:
    case 7: return 2;
    default: return 0;
    }
}

// The movers count the player's cards of a transformation through this hook (the cards are made on
// first use).
std::vector<std::pair<int, int>> CTransForm::GetUserTransformGradeList(int grade) const {
    std::vector<std::pair<int, int>> list;
    const CPropTransform* table = CPropTransform::GetInstance();
    if (!table) return list;
    for (const auto& [id, count] : m_mapCount) {
        const PropTransform* record = table->GetAt(id);
        if (record && record->grade == grade) list.emplace_back(id, count);
    }
    return list;
}

bool CTransForm::CheckTransformItem() const {
    CUser2D* player = CUser2D::GetActiveUser();
    return player && player->GetContainer()->SumInventoryItemNum(kTransformItem) > 0;
}

// ---- Installed by the floor list.
void InstallTransForm() {
    // Captureless, looking the instance up on each call, so no pointer is held that
    // DestroyInstance could leave stale.
    SetTransFormCountHook([](int transformId) {
        CTransForm* cards = CTransForm::GetInstance();
        return cards ? cards->GetCountTransForm(transformId) : 0;
    });
    // A draw's show offers the redraw the transform cards keep.
    CGachaItemSelectAniLayer::SetRedrawGetHook(
        [] { return CTransForm::m_pInstance && CTransForm::m_pInstance->GetShowRedrawBtn(); });
    CGachaItemSelectAniLayer::SetRedrawSetHook([](bool show) {
        // Only showing the button may create the instance. Hiding it with none present has nothing
        // to clear, as the flag starts false.
        if (CTransForm* cards = show ? CTransForm::GetInstance() : CTransForm::m_pInstance)
            cards->SetShowRedrawBtn(show);
    });
    SetLoginBlockReader(ELoginBlock::kTransforms, [](CAr& ar) {
        CTransForm* transforms = CTransForm::GetInstance();
        return transforms && transforms->SerializeClient(ar, false) && !ar.IsShortRead();
    });
}
