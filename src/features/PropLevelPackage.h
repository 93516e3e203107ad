#pragma once
#include <map>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

struct RewardPackageInfo {
    int values[4] = {};
    bool operator==(const RewardPackageInfo&) const = default;
};

struct PropLevelPackage {
    int packageKey = 0;
    int step = 0;
    int value = 0;
    std::vector<RewardPackageInfo> rewards;
    bool operator==(const PropLevelPackage&) const = default;
};

// The packages of one key, in list order.
struct LevelPackageItem {
    std::vector<PropLevelPackage*> packages;
};

// configure/proplevelpackage.dat, a language sheet: for language 0 to 11 a u32 count and that many
//   {i32 key | u8 step | u16 value | u8 n | n x 4 x i32}
// Sheet 0 is the default; a non-empty sheet of the configured language replaces it.
class CPropLevelPackage : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropLevelPackage)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { ClearData(); }
    int GetRecordCount() const override { return static_cast<int>(m_vecPackage.size()); }

    const LevelPackageItem* GetLevelPackageItem(int key) const { return MapFind(m_mapKey, key); }
    const PropLevelPackage* GetPropLevelPackage(int key, int step) const;
    void ClearData() {
        m_mapKey.clear();
        m_vecPackage.clear();
    }
    const std::vector<PropLevelPackage>& GetData() const { return m_vecPackage; }

private:
    CPropLevelPackage() = default;

    std::vector<PropLevelPackage> m_vecPackage; // the kept sheet's packages in list order
    std::map<int, LevelPackageItem> m_mapKey;
};
DECLARE_PROP_GLOBAL(CPropLevelPackage)
