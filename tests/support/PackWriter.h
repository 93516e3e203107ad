#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes resource packs for tests, benchmarks and the sample folder, in both kinds the client reads.
//
// "RES" kind (little-endian):            Old kind:
//   0   "RES"                              0   2 bytes, not used
//   3   1 byte, not read                   2   u32 index size
//   4   u16 index version                  6   index (version 0 layout)
//   6   u8  unpack flag
//   7   65 bytes, not read
//   72  u32 index size
//   76  index
// Index: version 0 starts with 7 skipped bytes; then u16 entry count and the entries:
//   u16 name length, name, u32 size, [version != 0: u32 stored size (0 = stored plain), 32 reserved],
//   8 reserved, u32 absolute offset of the entry's bytes (0 = withdrawn).
// The entries' bytes follow the index.
namespace umbtest {

struct PackEntry {
    std::string name;
    std::string data;        // the resource's bytes once inflated
    bool compressed = false; // stored as a compress2 stream (needs a version other than 0)
    bool withdrawn = false;  // offset 0 in the index
};

enum class PackKind { Res, Old };

struct PackSpec {
    PackKind kind = PackKind::Res;
    uint16_t version = 1; // "RES" kind only; the old kind is always version 0
    bool unpack = false;  // "RES" kind only
    std::vector<PackEntry> entries;
};

// Where the fields of a built pack lie, so tests can damage them.
struct PackLayout {
    std::string bytes;
    size_t indexSizeAt = 0; // the u32 index size
    size_t indexAt = 0;     // first byte of the index
    size_t countAt = 0;     // the u16 entry count
    std::vector<size_t> nameLengthAt;
    std::vector<size_t> sizeAt;
    std::vector<size_t> storedSizeAt; // empty for version 0
    std::vector<size_t> offsetAt;
    std::vector<size_t> dataAt; // where each entry's bytes start
};

PackLayout BuildPackLayout(const PackSpec& spec);
std::string BuildPack(const PackSpec& spec);
// Writes the pack, creating its folders; false when the file cannot be written.
bool WritePack(const std::string& path, const PackSpec& spec);

enum class PackDamage {
    TruncatedHeader,     // a "RES" file shorter than its 76-byte header
    IndexSizePastFile,   // the stated index size runs past the end of the file
    CountPastIndex,      // more entries counted than the index holds
    NameLengthPastIndex, // a name length that runs past the index
    NameTooLong,         // a 300-byte name, beyond the 255 the format allows
    EntryPastFile,       // an entry's offset + stored bytes lie past the end of the file
    OldKindShort,        // an old-kind file of fewer than 6 bytes
};

// A small pack of two entries, damaged in one way.
std::string BuildDamagedPack(PackDamage damage);
std::vector<PackDamage> AllPackDamages();
const char* PackDamageName(PackDamage damage);

void PutU16(std::string& bytes, size_t at, uint16_t value);
void PutU32(std::string& bytes, size_t at, uint32_t value);

// Bytes that compress to a fraction of their size but are not a single repeated byte.
std::string CompressibleBytes(size_t size, uint32_t seed = 1);

} // namespace umbtest
