/*
 * Keeps the player's packages in step with the server. The login record replaces the whole list
 * through the reader set at install, and later messages change one entry by its id. Both roads
 * restart the countdown of the entries they write and end in the button refresh, unless they
 * return early.
 */
#include "shop/PackageCashItemMgr.h"

#include <new>

#include "core/Ar.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"
#include "world/LoginRecordBlocks.h"

IMPLEMENT_SINGLETON_WITH_GLOBAL(CPackageCashItemMgr)

void CPackageCashItem::SetExpireTimer() {
    // The timer takes a duration, not a point in time: an expiry of 1000 at clock 940 sets 60.
    expireTimer.Set(static_cast<double>(nExpire) - client_t(), false);
}

void CPackageCashItemMgr::SetExpireTimer(CPackageCashItem* package) {
    if (package) package->SetExpireTimer();
}

void CPackageCashItemMgr::SerializeClient(CAr& ar) {
    m_vecPackage.clear();
    const int count = ar.GetInt();
    // A negative count is read as an empty list; cast straight to unsigned it would become a huge
    // one.
    const unsigned packages = count > 0 ? static_cast<unsigned>(count) : 0;
    // A count the bytes left cannot hold is refused before anything is stored.
    if (!ar.CountFits(packages, kPackageBytes, "cash", "packages", true)) return;
    for (unsigned i = 0; i < packages; ++i) {
        CPackageCashItem package;
        package.nId = ar.GetInt();
        package.nExpire = ar.GetInt64();
        package.bFlag1 = ar.GetBool();
        package.bFlag2 = ar.GetBool();
        package.bits.SetData(ar.GetDWord());
        SetExpireTimer(&package);
        m_vecPackage.push_back(package);
    }
    SetVisiblePackageCashItemBtn();
}

void CPackageCashItemMgr::SetDataPackageCashItem(int id, long long expiry, bool flag1, bool flag2, unsigned long bits,
                                                 bool remove) {
    for (auto it = m_vecPackage.begin(); it != m_vecPackage.end(); ++it) {
        if (it->nId != id) continue;
        if (remove) {
            m_vecPackage.erase(it);
        } else {
            it->nExpire = expiry;
            it->bFlag1 = flag1;
            it->bFlag2 = flag2;
            it->bits.SetData(bits);
            SetExpireTimer(&*it);
        }
        SetVisiblePackageCashItemBtn();
        // Returning here keeps the loop from advancing an iterator that erase has just
        // invalidated.
        return;
    }
    // Deleting an id that is not held changes nothing and must not fall through to the add below.
    if (remove) return;
    CPackageCashItem package;
    package.nId = id;
    package.nExpire = expiry;
    package.bFlag1 = flag1;
    package.bFlag2 = flag2;
    package.bits.SetData(bits);
    SetExpireTimer(&package);
    m_vecPackage.push_back(package);
    SetVisiblePackageCashItemBtn();
}

// The pointer aims into the vector, so it holds only until the next add, delete or login read.
const CPackageCashItem* CPackageCashItemMgr::GetPackageCashItem(int id) const {
    for (const CPackageCashItem& package : m_vecPackage)
        if (package.nId == id) return &package;
    return nullptr;
}

int CPackageCashItemMgr::GetBankPackCount() const {
    // The larger package is asked first, so a player who owns both gets 72.
    if (GetPackageCashItem(kBankPackage72)) return 72;
    if (GetPackageCashItem(kBankPackage36)) return 36;
    return 18;
}

// ---- Installed by the floor list.
void InstallPackageCashItemMgr() {
    // The login record's package block; a refused count stops the record there.
    SetLoginBlockReader(ELoginBlock::kPackageCashItems, [](CAr& ar) {
        CPackageCashItemMgr* packages = CPackageCashItemMgr::GetInstance();
        if (!packages) return false;
        packages->SerializeClient(ar);
        return !ar.IsShortRead();
    });
}
