#pragma once

namespace umbtest {

// The state every test starts from: that of a fresh process. The test programs' main (TestMain.cpp)
// takes a note of it before the first test and calls RestoreProcessState after each one, so that a
// test program passes run whole, in any order, as well as one test per process.
//
// What it puts back, in this order: the game's singletons (the teardown registry, the root layer, the
// connections, the pack index, the loader threads and caches, the object ids, the patch screen, the
// layout and font tables, the UI textures, the window system's frame-id registry and popup), the library's global
// objects (the account connection, the game-data context, the game message handler, the portal user, the publisher's
// server list), the engine services (director, caches, HTTP, audio, user defaults, file utility, main-thread queue,
// log, the inspector's world-object source) and the plain globals (stepped clock off, resource roots, language, server
// clock, folder names, the client's random table, sleep times, counters, the connection manager's try flag, the
// scroll-view touch block, the touch menus' one-finger block, the help pages' opener).
//
// A fixture that changes anything else global restores it itself.
void NoteProcessState();
void RestoreProcessState();

} // namespace umbtest
