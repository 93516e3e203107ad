#pragma once
#include <map>
#include <string>
#include <sys/types.h>

// The small text file both stores keep their entries in. Layout (UTF-8 text, '\n' line ends):
//   line 1   the store's header, e.g. "umbrafel-userdefault 1"
//   then     one line per entry: key, TAB, value, both escaped: "\\" backslash, "\t" tab, "\n" line feed,
//            "\r" carriage return; no other backslash sequence is valid
// A file that breaks any of this is refused as a whole, except that a file cut inside its last line (no
// line end after it: the device lost the end of a write) keeps every whole line.
namespace plat::store {

using Entries = std::map<std::string, std::string>;

// CutShort: `entries` holds every whole line; the cut last line is dropped and `error` says so.
enum class ReadResult { Ok, Missing, Corrupt, CutShort };

// Reads the file; on Corrupt, `error` says what broke and `entries` is left empty.
ReadResult readKeyValueFile(const std::string& path, const std::string& header, Entries& entries, std::string& error);

// Writes a fresh temporary file beside `path` (created exclusively, so no planted file or link is
// followed) with permissions `mode`, syncs it to the device, then renames it over `path`, so neither a
// crash nor a power loss leaves half a file and a link at `path` is replaced rather than written
// through. False when the folder cannot be written.
bool writeKeyValueFile(const std::string& path, const std::string& header, const Entries& entries, mode_t mode);

// What a store does at its start: removes what an unfinished write left (removeLeftTemporaries), then
// reads the file, each in one log line under `tag` that names the file as `shownName`: temporaries
// removed, a file refused (the store starts empty) or a cut last line dropped.
void openKeyValueFile(const std::string& path, const std::string& header, Entries& entries, const char* tag,
                      const std::string& shownName);

// Removes the temporary files a write killed before its rename left beside `path` (named "<file>." and
// six letters or digits; a link of that name goes, never what it points to). The number removed.
size_t removeLeftTemporaries(const std::string& path);

// One field as the file holds it (the escapes above), and back: false for a backslash that ends the
// text or comes before any other character.
std::string escapeField(const std::string& text);
bool unescapeField(const std::string& text, std::string& out);

} // namespace plat::store
