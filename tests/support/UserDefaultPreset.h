#pragma once
#include <string>

#include "platform/store/key_value_file.h"

namespace umbtest {

// Writes keys into the user-default file of a writable folder before a client starts on it, beside
// the keys the file already holds, in the store's own text: bools "true" / "false", numbers in
// decimal. False, with `error` set, when the file cannot be read or written.
bool PresetUserDefaults(const std::string& writableFolder, const plat::store::Entries& keys, std::string& error);

} // namespace umbtest
