#pragma once
// The item table the item fuzz targets read their records against: the fixtures' table, written once
// per run into the target's scratch folder and loaded.
#include <sys/stat.h>

#include <string>

#include "FuzzSupport.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "support/ItemFixtures.h"

namespace fuzzsupport {

inline void LoadItemTableOnce(const char* target) {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    const std::string folder = MakeScratchFolder(target);
    const std::string table = umbtest::items::BuildTable();
    mkdir((folder + "/configure").c_str(), 0700);
    WriteFile(folder + "/configure/propitem.dat", reinterpret_cast<const uint8_t*>(table.data()), table.size());
    SetResourcePath(folder.c_str());
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    CPropItem::GetInstance()->Load();
}

} // namespace fuzzsupport
