#include "shell/FileHooks.h"

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "resource/ResFile.h"

namespace {

// A full path the engine may open: under the resource root and climbing nowhere, or, with no root set,
// a name without a ".." segment.
bool IsEnginePath(const std::string& path) {
    const int rootLength = GetResourcePathSize();
    if (rootLength > 0 && path.compare(0, static_cast<size_t>(rootLength), GetResourcePath()) == 0)
        return !LeavesResourceRoot(path);
    return rootLength == 0 && IsSafeResourceName(path);
}

} // namespace

bool GetData(const std::string& path, plat::files::Data& out) {
    out.clear();
    if (!IsEnginePath(path)) {
        CLogText::LogMobile(plat::core::kWarn,
                            "GetData %s: the path lies outside the resource root; it is treated as missing",
                            path.c_str());
        return false;
    }
    CResFile file;
    const bool packAware = GetResourcePathSize() > 0 && path.size() > static_cast<size_t>(GetResourcePathSize());
    const bool opened = packAware ? file.Open(path.c_str(), "rb") : file.CFileIO::Open(path.c_str(), "rb");
    if (!opened) return false;
    const int length = file.GetLength(); // a plain file is rewound by it
    if (length < 0) return false;
    out.resize(static_cast<size_t>(length));
    if (length > 0 && file.Read(out.data(), static_cast<unsigned>(length)) != length) {
        out.clear();
        return false;
    }
    return true;
}

std::string GetMakePath(const std::string& name) {
    if (name.empty() || name[0] != '/') return MakePath(name, true);
    // An absolute name is a path the client made already: it stands as it is while under the root.
    if (IsEnginePath(name)) return name;
    CLogText::LogMobile(plat::core::kWarn,
                        "GetMakePath %s: the path lies outside the resource root; it is treated as missing",
                        name.c_str());
    return std::string();
}

void InstallResourceFileHooks() {
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    files->setDataReader([](const std::string& path, plat::files::Data& out) { return GetData(path, out); });
    files->setPathMaker([](const std::string& name) { return GetMakePath(name); });
}
