// The pack index parser and CResFile reads over arbitrary pack bytes: the bytes become a pack file
// under a scratch resource root, are indexed, and every entry is opened and read every way.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "resource/ResFile.h"
#include "shell/Uncompress.h"

namespace {

const std::string& ScratchRoot() {
    static const std::string root = [] { return fuzzsupport::MakeScratchFolder("fuzz_pack"); }();
    return root;
}

void ReadEveryWay(CResFile& file) {
    const int length = file.GetLength();
    std::vector<char> buffer(64);
    while (file.Read(buffer.data(), static_cast<unsigned>(buffer.size())) > 0) {}
    file.Seek(length / 2, 0);
    file.GetBool();
    file.GetWord();
    file.GetInt();
    file.GetDouble();
    file.GetULongLong();
    file.GetString();
    file.Seek(-3, 2);
    file.GetDWord();
    file.GetC();
    file.Seek(0, 0);
    delete[] file.Read();
    file.Tell();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The parser alone, at every version kind.
    std::vector<PackIndexEntry> entries;
    for (int version : {0, 1}) CResources::ParseIndex(data, size, version, size, entries);

    const std::string& root = ScratchRoot();
    SetResourcePath(root.c_str());
    CResFile::Uncompress = Uncompress_Local;
    const std::string pack = root + "/fuzz.res";
    {
        std::ofstream out(pack, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CResources index;
    if (!index.AddResource(pack.c_str())) return 0;
    CResources::IsUncompression(pack.c_str());
    CResFile::GetUnCompressResSize(pack.c_str(), index);
    int opened = 0;
    for (const auto& [key, record] : index.GetResourceList()) {
        if (++opened > 32) break;
        IsSafeResourceKey(key);
        CResFile file(index);
        if (file.Open((std::string(GetResourcePath()) + key).c_str(), "rb")) ReadEveryWay(file);
    }
    return 0;
}
