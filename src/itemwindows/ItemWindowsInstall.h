#pragma once

// Installs what itemwindows/ registers: its handlers, windows, listeners and services, in the
// order of its files. The floors below it are installed first.
void InstallItemWindowsFloor();
