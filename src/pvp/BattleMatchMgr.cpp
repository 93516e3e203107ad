#include "pvp/BattleMatchMgr.h"

#include <algorithm>

#include "core/Ar.h"
#include "data/PropBase.h"
#include "data/ProjectTables.h"
#include "world/LoginRecordBlocks.h"

CBattleMatchMgr g_BattleMatchMgr;

namespace {

constexpr const char* kFileName = "configure/propbattlematch.dat";
constexpr unsigned kMinRow = 4 * 4 + 1;

// The game-data context reads the settings while it opens.
const bool s_bOpenStep = CProjectTables::AddStep(CProjectTables::kBattleMatchStep,
                                                 [] { g_BattleMatchMgr.LoadPropBattleMatch(); });

} // namespace

bool CBattleMatchMgr::LoadPropBattleMatch() {
    TableBytes bytes;
    if (!ReadTableFile(kFileName, bytes)) return false;
    std::vector<std::unique_ptr<PropBattleMatchReward>> rows;
    int settings[kSettingCount] = {};
    ReadTable(bytes, kFileName, [&](CAr& ar) {
        for (int& setting : settings) setting = ar.GetInt();
        ar.GetWord(); // not used
        const unsigned count = BoundedCount(ar, ar.GetWord(), kMinRow, kFileName);
        rows.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            auto row = std::make_unique<PropBattleMatchReward>();
            row->m_nType = ar.GetInt();
            row->m_nLow = ar.GetInt();
            row->m_nHigh = ar.GetInt();
            row->m_nIcon = ar.GetInt();
            row->m_strName = ar.GetString();
            rows.push_back(std::move(row));
        }
    });
    std::copy(std::begin(settings), std::end(settings), std::begin(m_anSetting));
    m_vecReward = std::move(rows);
    return true;
}

int CBattleMatchMgr::GetSetting(int index) const {
    return index >= 0 && index < kSettingCount ? m_anSetting[index] : 0;
}

// The arena reads its window value from the player's login record.
namespace {
struct CBattleMatchLoginBlock {
    CBattleMatchLoginBlock() {
        SetLoginBlockReader(ELoginBlock::kBattleMatchWindow, [](CAr& ar) {
            g_BattleMatchMgr.SetWindowValue(ar.GetInt());
            return true;
        });
    }
} g_battleMatchLoginBlock;
} // namespace
