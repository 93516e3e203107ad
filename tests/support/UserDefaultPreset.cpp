/*
 * Merges preset keys into the user-default file by reading it, overlaying the keys and writing the
 * whole set back.
 */
#include "support/UserDefaultPreset.h"

#include "platform/store/user_default.h"

namespace umbtest {

bool PresetUserDefaults(const std::string& writableFolder, const plat::store::Entries& keys, std::string& error) {
    const std::string path = writableFolder + "/" + plat::store::UserDefault::kFileName;
    plat::store::Entries entries;
    // A corrupt file is left untouched, with the reader's error text.
    if (plat::store::readKeyValueFile(path, plat::store::UserDefault::kFileHeader, entries, error) ==
        plat::store::ReadResult::Corrupt)
        return false;
    // A preset key replaces the stored value of the same name.
    for (const auto& [key, value] : keys) entries[key] = value;
    if (plat::store::writeKeyValueFile(path, plat::store::UserDefault::kFileHeader, entries, 0644)) return true;
    error = path + " cannot be written";
    return false;
}

} // namespace umbtest
