#pragma once

// Installs every floor of the library, from the ground up (each floor's handlers, windows,
// listeners and services), and then the root's own. The start-up, the tests' common main,
// the benchmarks and the fuzz targets call it before anything of the game runs; a second call
// does nothing. A program that needs only some floors calls their own functions, in floor
// order (each floor's header sits in its folder: <folder>/<Folder>Install.h).
void InstallFloors();
