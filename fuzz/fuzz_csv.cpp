// Arbitrary bytes as a CSV text: read cell by cell with comments and defines, and built into a grid with
// its header keys and "##" continuations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/LogText.h"
#include "resource/Csv.h"
#include "resource/Define.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogText::m_bLogEnable = false;
    static CDefine* table = [] {
        auto* t = new CDefine();
        t->AddDefine("LOOP_A", "LOOP_B");
        t->AddDefine("LOOP_B", "LOOP_A");
        t->AddDefine("TEX_ID", "7");
        return t;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::string copy = text;
        CCsvStream stream(copy.data(), size > 0 && (data[0] & 1), 1);
        stream.SetDefine(table);
        stream.Prepare(true);
        for (size_t i = 0; i <= size + 2 && !stream.IsFinished(); ++i) {
            if (i % 5 == 4)
                stream.GetLastFull();
            else
                stream.GetNumber();
        }
    }
    {
        std::string copy = text;
        CCsv csv(copy.data(), false, 1, 0);
        if (csv.Build()) {
            for (int row = 0; row < csv.GetRowCount() && row < 64; ++row) csv.GetCellWithLnKey(row, "id");
        }
    }
    return 0;
}
