// The ranking answers from arbitrary bytes under the packet's exception: the first byte picks a list
// answer (even) or the own rows (odd), the rest is the body; then the lookups over whatever was read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "platform/core/log.h"
#include "social/Ranking.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (plat::core::Log::setCapacity(64), true);
    (void)quiet;
    if (size == 0) return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    CArException guard("fuzz");
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ar.SetException(&guard);
    if (data[0] % 2 == 0) {
        CWholeRankingMgr* lists = CWholeRankingMgr::GetInstance();
        int key = -1;
        try {
            key = lists->SetData(ar);
        } catch (CArException*) {}
        if (key >= 0) {
            // A list never holds more rows than its answer's bytes could carry.
            const size_t rows = lists->GetData(key / 100, key % 100).size();
            if (rows * CRankingInfo::kMinBytes > size) __builtin_trap();
        }
        CWholeRankingMgr::DestroyInstance();
    } else {
        CMyRankingMgr* own = CMyRankingMgr::GetInstance();
        try {
            own->SerializeClient(ar);
        } catch (CArException*) {}
        if (own->GetRows().size() * CRankingInfo::kMinBytes > size) __builtin_trap();
        for (const auto& row : own->GetRows())
            if (!own->GetMyRanking(row->m_nRace, row->m_nRankingType)) __builtin_trap();
        CMyRankingMgr::DestroyInstance();
    }
    return 0;
}
