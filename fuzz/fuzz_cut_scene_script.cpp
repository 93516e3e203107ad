// Arbitrary bytes as a cut-scene script, and as the texts its typed and rising items read: the readers
// end with the text, make no more units than the text has ">" marks in its first 4,095 bytes, and keep
// every list within what the bytes could carry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "guide/CutScene.h"
#include "guide/SceneItem.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (plat::core::Log::setCapacity(64), true);
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<scene_unit> units = CCutScene::ReadUnits(text.data(), text.size());
    const std::string seen = text.substr(0, std::min(text.size(), CCutScene::kMaxScriptBytes));
    const size_t marks = static_cast<size_t>(std::count(seen.begin(), seen.end(), '>'));
    if (units.size() > marks) {
        std::fprintf(stderr, "more units than \">\" marks\n");
        __builtin_trap();
    }
    for (const scene_unit& unit : units) {
        if (unit.m_nType < 0 || unit.m_nType > 7 || unit.m_vecCrossFadeImage.size() > seen.size() ||
            unit.m_vecMotion.size() > seen.size()) {
            std::fprintf(stderr, "a unit holds more than its text\n");
            __builtin_trap();
        }
    }
    const std::string map = CSceneItemTypeWriter::CharMap(text);
    if (map.size() > text.size()) __builtin_trap();
    size_t bytes = 0;
    for (const std::string& line : CSceneItemScroll::SplitLines(text)) {
        if (line.empty() || line.size() >= CSceneItemScroll::kReadLimit) __builtin_trap();
        bytes += line.size();
    }
    if (bytes != text.size()) __builtin_trap();
    return 0;
}
