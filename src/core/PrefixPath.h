#pragma once
#include <string>

// Folder names under the resource root that paths of sprites, interface images and zones start with.
// Set at start-up from the edition's platform object (CTargetManager::CreateTargetInstances); read on
// the main thread and the loader threads afterwards.
namespace PrefixPath {
extern std::string sprite; // "sprite" until start-up
extern std::string gui;    // "interface" until start-up
extern std::string zone;   // "zone" until start-up
} // namespace PrefixPath
