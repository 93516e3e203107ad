#pragma once
#include <cstdint>
#include <vector>

#include "core/TemplateBitArray.h"
#include "core/Timer.h"

class CAr;

// One cash-shop package the player owns.
struct CPackageCashItem {
    int nId = 0;
    long long nExpire = 0; // server seconds at which it ends
    bool bFlag1 = false;
    bool bFlag2 = false;
    CTemplateBitArray<unsigned long> bits;
    CTimer<double> expireTimer;
    // Counts down from now to the expiry (client_t).
    void SetExpireTimer();
};

// The cash-shop packages the player owns: read with the player record at login and changed by the
// package messages (1929 add or update, 1930 delete).
class CPackageCashItemMgr {
public:
    static constexpr int kBankPackage36 = 18007;
    static constexpr int kBankPackage72 = 18008;
    static constexpr unsigned kPackageBytes = 18; // one package on the wire

    static CPackageCashItemMgr* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();
    static CPackageCashItemMgr* m_pInstance;

    // i32 count | count x {i32 id | i64 expiry | bool | bool | u32 bits}; the list is replaced. A count
    // the bytes left cannot hold refuses the rest of the archive (logged) and leaves the list empty.
    void SerializeClient(CAr& ar);
    void SetDataPackageCashItem(int id, long long expiry, bool flag1, bool flag2, unsigned long bits, bool remove);
    static void SetExpireTimer(CPackageCashItem* package);
    const CPackageCashItem* GetPackageCashItem(int id) const;
    // 72 with package 18008, else 36 with 18007, else 18.
    int GetBankPackCount() const;
    void SetVisiblePackageCashItemBtn() {}
    const std::vector<CPackageCashItem>& GetPackages() const { return m_vecPackage; }

private:
    std::vector<CPackageCashItem> m_vecPackage;
};
extern CPackageCashItemMgr* CPackageCashItemMgrInstance;
