#pragma once
#include <string>

#include "platform/files/file_utils.h"

// The engine's two file hooks, so that every file the engine loads by name (images, fonts, layouts,
// shaders) is also served from the resource packs.

// Reads a whole file: through CResFile (the packs first) when the path lies under the resource root
// and is longer than it, else straight from the file system. False, with `out` empty, when the file
// cannot be opened or read.
bool GetData(const std::string& path, plat::files::Data& out);
// The resource root in front of a relative name, back-slashes made slashes (MakePath). An absolute
// name is left as it is, as the engine treats absolute names.
std::string GetMakePath(const std::string& name);
// Installs both hooks in the engine's file-utility singleton. The launch calls it last, once the
// decompression hook and the resource root are set.
void InstallResourceFileHooks();
