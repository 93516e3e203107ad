#pragma once

// Installs what ui/ registers: its handlers, windows, listeners and services, in the
// order of its files. The floors below it are installed first.
void InstallUiFloor();
