/*
 * Supplies the engine with a file reader and a path maker, which the install function wraps in
 * lambdas and hands to the file-utility singleton.
 */
#include "app/FileHooks.h"

#include "resource/ResFile.h"
#include "resource/ResourcePath.h"

bool GetData(const std::string& path, plat::files::Data& out) {
    out.clear();
    CResFile file;
    const bool packAware =
        GetResourcePathSize() > 0 && path.size() > static_cast<size_t>(GetResourcePathSize());
    // The qualified call bypasses CResFile's own Open and runs the base class's.
    const bool opened = packAware ? file.Open(path.c_str(), "rb") : file.CFileIO::Open(path.c_str(), "rb");
    if (!opened) return false;
    const int length = file.GetLength(); // a plain file is rewound by it
    if (length < 0) return false;
    out.resize(static_cast<size_t>(length));
    // A short read counts as failure, so no partly filled buffer gets out; an empty file skips the
    // read and succeeds.
    if (length > 0 && file.Read(out.data(), static_cast<unsigned>(length)) != length) {
        out.clear();
        return false;
    }
    return true;
}

std::string GetMakePath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    return MakePath(name, true);
}

void InstallResourceFileHooks() {
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    files->setDataReader([](const std::string& path, plat::files::Data& out) { return GetData(path, out); });
    files->setPathMaker([](const std::string& name) { return GetMakePath(name); });
}
