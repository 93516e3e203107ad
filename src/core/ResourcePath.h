#pragma once
#include <string>

// The resource root and the path builders. Every file the client opens is named from the root set at
// launch; the pack index keys are the built paths minus the root, so the builders' output is exact:
// the root always ends in "/", and back-slashes of the file part become slashes.
//
// The root is written once at launch on the main thread, before any loader thread starts, and only
// read afterwards.

// Stores `dir` followed by one "/" as the root and switches the root on; returns the root length.
// A null `dir` counts as an empty text (the root becomes "/").
int SetResourcePath(const char* dir);
// Switches the root on or off, and appends a further "/" to the stored root text.
void SetResourcePath(bool on);
const char* GetResourcePath();
int GetResourcePathSize();
// Forgets the resource and bundle roots and switches them off: the state before launch.
void ClearResourcePath();

// `path` without its first GetResourcePathSize() characters. Callers pass paths built by MakePath or
// MakePathWithDir; the start is not compared with the root. A path shorter than the root gives an
// empty text rather than a position past its end.
const char* GetFileNameWithoutResourcePath(const char* path);
std::string GetFileNameWithoutResourcePath(const std::string& path);

std::string GetBackSlashToSlash(const std::string& text);

// Whether a name that the data or the engine hands over may become a path under the resource root:
// it is not absolute and no segment of it is ".." ("\\" counts as "/").
bool IsSafeResourceName(const std::string& name);
// Whether a full path that begins with the resource root climbs out of it (a ".." segment behind the
// root); false for every other path.
bool LeavesResourceRoot(const std::string& path);

// The root (while switched on) followed by `relative` with back-slashes turned into slashes.
// The flag is accepted for the callers' sake and changes nothing. A name that IsSafeResourceName
// refuses is logged and gives an empty path, which names no file.
std::string MakePath(const std::string& relative, bool flag = false);
// The root (while switched on), `dir` unchanged, a "/" when `dir` is not empty and does not end in one,
// then `file` with back-slashes turned into slashes. Refused names as for MakePath.
std::string MakePathWithDir(const std::string& dir, const std::string& file, bool flag = false);
// The same into `path`, reusing its room (a builder making many paths one after another).
void WritePathWithDir(std::string& path, const std::string& dir, const std::string& file);

// The same on the bundle root, which shares the on/off switch with the resource root.
int SetIpaResourcePath(const char* dir);
const char* GetIpaResourcePath();
int GetIpaResourcePathSize();
std::string MakeIpaPathWithDir(const std::string& dir, const std::string& file, bool flag = false);

// The working directory note written at launch; nothing reads it.
void SetNowDir(char* dir);
const std::string& GetNowDir();
