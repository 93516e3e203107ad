// Arbitrary bytes as a header file: loaded into a define table, then written back fresh and as an update
// of the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "FuzzSupport.h"
#include "core/LogText.h"
#include "resource/Define.h"

namespace {

std::string TempPath(const char* tag) {
    static const std::string dir = [] { return fuzzsupport::MakeScratchFolder("fuzz_define"); }();
    return dir + "/" + tag;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f); // an empty input may come with no buffer
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogText::m_bLogEnable = false;
    const std::string header = TempPath("in.h");
    const std::string fresh = TempPath("fresh.h");
    WriteFile(header, data, size);
    CDefine table;
    table.Load(header.c_str());
    table.AddDefine("APP_NEW", 1);
    table.GetNumberWithOr("APP_NEW|0x10|-1|x");
    table.NewDefineId(0, "APP_");
    table.SaveAuto(fresh.c_str());
    CDefine back;
    back.Load(fresh.c_str());
    table.SaveMaintenance(header.c_str());
    std::remove(header.c_str());
    std::remove(fresh.c_str());
    return 0;
}
