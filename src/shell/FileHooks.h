#pragma once
#include <string>

#include "platform/files/file_utils.h"

// The engine's two file hooks, so that every file the engine loads by name (images, fonts, layouts,
// shaders) is also served from the resource packs.

// Reads a whole file through CResFile (the packs first). Only paths under the resource root that climb
// nowhere are read (any path without a ".." segment while no root is set): others are logged and
// missing. False, with `out` empty, when the file cannot be opened or read.
bool GetData(const std::string& path, plat::files::Data& out);
// The resource root in front of a relative name, back-slashes made slashes (MakePath, which refuses
// names with a ".." segment). An absolute name stands as it is when it lies under the root; any other
// is logged and gives an empty path, which names no file.
std::string GetMakePath(const std::string& name);
// Installs both hooks in the engine's file-utility singleton. The launch calls it last, once the
// decompression hook and the resource root are set.
void InstallResourceFileHooks();
