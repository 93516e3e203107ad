#pragma once
#include <map>
#include <string>
#include <sys/types.h>

// The small text file both stores keep their entries in. Layout (UTF-8 text, '\n' line ends):
//   line 1   the store's header, e.g. "umbrafel-userdefault 1"
//   then     one line per entry: key, TAB, value, both escaped: "\\" backslash, "\t" tab, "\n" line feed,
//            "\r" carriage return; no other backslash sequence is valid
// A file that breaks any of this is refused as a whole.
namespace plat::store {

using Entries = std::map<std::string, std::string>;

enum class ReadResult { Ok, Missing, Corrupt };

// Reads the file; on Corrupt, `error` says what broke and `entries` is left empty.
ReadResult readKeyValueFile(const std::string& path, const std::string& header, Entries& entries, std::string& error);

// Writes a fresh temporary file beside `path` (created exclusively, so no planted file or link is
// followed) with permissions `mode`, then renames it over `path`, so a crash never leaves half a file
// and a link at `path` is replaced rather than written through. False when the folder cannot be
// written.
bool writeKeyValueFile(const std::string& path, const std::string& header, const Entries& entries, mode_t mode);

// One field as the file holds it (the escapes above), and back: false for a backslash that ends the
// text or comes before any other character.
std::string escapeField(const std::string& text);
bool unescapeField(const std::string& text, std::string& out);

} // namespace plat::store
