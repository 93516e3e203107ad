// The Linux program that plays the Android layer: it sets the resource root from its command line,
// starts what the client has, and prints a summary of what it did.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Uncompress.h"
#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "resource/ResFile.h"
#include "resource/ResourcePath.h"

namespace {

void Usage(const char* program) {
    std::fprintf(stderr, "usage: %s --resources DIR\n", program);
}

// Indexes the resource packs of the folder as the data loading does (data00 .. data05), reads every
// entry back through CResFile and prints what it found.
void ReportResourcePacks(const std::string& resources) {
    if (!CResFile::Uncompress) CResFile::Uncompress = Uncompress_Local;
    if (GetResourcePathSize() == 0) SetResourcePath(resources.c_str());
    CResFile::ScanDataPacks(GetResourcePath());
    auto list = CResFile::m_resources.GetResourceList();
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::printf("host: packs indexed %zu resources\n", list.size());
    for (const auto& [key, record] : list) {
        CResFile file;
        const std::string path = MakePath(key, true);
        const bool opened = file.Open(path.c_str(), "rb");
        std::string bytes(opened ? static_cast<size_t>(file.GetLength()) : 0, '\0');
        const bool read = opened && file.Read(bytes.data(), static_cast<unsigned>(bytes.size())) ==
                                        static_cast<int>(bytes.size());
        const std::string pack = CResFile::m_resources.GetResFileName(record.nPack);
        std::printf("host: pack entry %s: %u bytes, %s, from %s%s\n", key.c_str(),
                    static_cast<unsigned>(record.nSize), record.nStoredSize != 0 ? "zlib" : "stored",
                    GetFileNameWithoutResourcePath(pack).c_str(), read ? "" : " (unreadable)");
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string resources;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) {
            resources = argv[++i];
        } else {
            Usage(argv[0]);
            return 2;
        }
    }
    if (resources.empty()) {
        Usage(argv[0]);
        return 2;
    }
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    files->setResourceRoot(resources);
    if (!files->isDirectoryExist(resources)) {
        std::fprintf(stderr, "host: resource folder %s does not exist\n", resources.c_str());
        return 1;
    }
    std::printf("host: resource root %s\n", files->getResourceRoot().c_str());
    ReportResourcePacks(resources);
    std::printf("host: done\n");
    plat::files::FileUtils::destroyInstance();
    return 0;
}
