// A way-point graph (a ".node" file) from arbitrary bytes: read, written back and read again, searched
// between its first and last table nodes, and picked around its root.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Ar.h"
#include "platform/core/log.h"
#include "world/AutoPathFinder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (plat::core::Log::setCapacity(64), true);
    (void)quiet;
    std::vector<uint8_t> bytes(data, data + size);
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CAutoPathFinder finder;
    if (!finder.Read(ar) || !finder.GetRoot()) return 0;
    std::vector<CAutoPathNode*> path;
    const std::vector<CAutoPathNode*>& table = finder.GetNodeTable();
    CAutoPathNode* first = nullptr;
    CAutoPathNode* last = nullptr;
    for (CAutoPathNode* node : table) {
        if (!node) continue;
        if (!first) first = node;
        last = node;
    }
    finder.GeneratePathNode(path, first, last);
    finder.GetRoot()->PickingNode(100, 100);
    CAr out;
    finder.Write(out);
    CAr again(out.GetBuffer(), out.GetOffset(), 1);
    CAutoPathFinder reread;
    reread.Read(again);
    return 0;
}
