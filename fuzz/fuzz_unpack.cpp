// Arbitrary pack bytes unpacked to loose files under a scratch resource root, as the patcher unpacks a
// downloaded pack. Every entry name that would leave the root must be refused: after each input the
// scratch folder holds nothing but the pack and the root, or the target stops.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "core/ResourcePath.h"
#include "resource/ResFile.h"
#include "shell/Uncompress.h"

namespace {

// <scratch>/pack.res and <scratch>/root/, the resource root.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path scratch = fuzzsupport::MakeScratchFolder("fuzz_unpack");
    return scratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& scratch = Scratch();
    const std::filesystem::path root = scratch / "root";
    const std::string pack = (scratch / "pack.res").string();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root, ec);
    SetResourcePath(root.string().c_str());
    CResFile::Uncompress = Uncompress_Local;
    fuzzsupport::WriteFile(pack, data, size);
    CResources index;
    if (index.AddResource(pack.c_str())) {
        CResFile::GetUnCompressResSize(pack.c_str(), index);
        CResFile::UnCompressRes(pack.c_str(), index);
    }
    for (const auto& entry : std::filesystem::directory_iterator(scratch, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != "root" && name != "pack.res") {
            std::fprintf(stderr, "unpacking wrote %s outside the resource root\n", entry.path().c_str());
            std::abort();
        }
    }
    return 0;
}
