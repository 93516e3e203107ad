/*
 * Builds resource packs in memory, as whole files or with one chosen fault. BuildPackLayout does
 * the real work: it assembles the index first with zero offsets, puts the header in front of it,
 * then appends each entry's bytes and patches the offsets. While doing so it records where the
 * fields landed. BuildPack and WritePack use only the bytes, while BuildDamagedPack uses the
 * recorded positions to overwrite single fields. No state is kept between calls, so equal specs
 * give equal layouts.
 */
#include "support/PackWriter.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <zlib.h>

namespace umbtest {
namespace {

void AppendU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void AppendU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reserves the worst case first, since compress2 needs its whole output buffer up front. `length`
// goes in as the capacity and comes back as the bytes used, hence the resize before returning.
std::string Compress(const std::string& data) {
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(length);
    return out;
}

} // namespace

// Overwrites in place and never grows the string, so `at` and `at + 1` must already lie inside it.
// The low byte goes first: 0x1234 at 5 puts 0x34 at 5 and 0x12 at 6.
void PutU16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

PackLayout BuildPackLayout(const PackSpec& spec) {
    const bool res = spec.kind == PackKind::Res;
    // The old kind forces version 0, so spec.version is ignored for it and compressed entries are
    // refused below.
    const uint16_t version = res ? spec.version : 0;
    PackLayout layout;

    if (spec.entries.size() > 0xFFFF) throw std::logic_error("a pack holds at most 65535 entries");
    std::vector<std::string> stored;
    for (const auto& e : spec.entries) {
        if (e.compressed && version == 0) throw std::logic_error("version 0 packs hold plain entries only");
        stored.push_back(e.compressed ? Compress(e.data) : e.data);
    }

    // The index, with the offsets patched in once the header size is known.
    std::string index;
    if (version == 0) index.append(7, '\x07');
    // 7 in version 0, behind the skipped bytes, otherwise 0. Like the other positions gathered in
    // this loop it counts from the start of the index until the header size is added.
    const size_t countAt = index.size();
    AppendU16(index, static_cast<uint16_t>(spec.entries.size()));
    std::vector<size_t> nameLengthAt, sizeAt, storedSizeAt, offsetAt;
    for (size_t i = 0; i < spec.entries.size(); ++i) {
        const auto& e = spec.entries[i];
        nameLengthAt.push_back(index.size());
        AppendU16(index, static_cast<uint16_t>(e.name.size()));
        index += e.name;
        sizeAt.push_back(index.size());
        AppendU32(index, static_cast<uint32_t>(e.data.size()));
        if (version != 0) {
            storedSizeAt.push_back(index.size());
            AppendU32(index, e.compressed ? static_cast<uint32_t>(stored[i].size()) : 0);
            index.append(32, '\x20');
        }
        index.append(8, '\x08');
        offsetAt.push_back(index.size());
        // Placeholder for the absolute offset; a withdrawn entry keeps this 0.
        AppendU32(index, 0);
    }

    std::string& out = layout.bytes;
    if (res) {
        out = "RES";
        out.push_back('\x01');
        AppendU16(out, version);
        out.push_back(spec.unpack ? '\x01' : '\x00');
        out.append(65, '\0');
        // Taken before the append so that it points at the field itself: 3 + 1 + 2 + 1 + 65 = 72,
        // which puts the index at 76.
        layout.indexSizeAt = out.size();
        AppendU32(out, static_cast<uint32_t>(index.size()));
    } else {
        out.append("\x0B\x0C", 2);
        layout.indexSizeAt = out.size();
        AppendU32(out, static_cast<uint32_t>(index.size()));
    }
    layout.indexAt = out.size();
    layout.countAt = layout.indexAt + countAt;
    out += index;
    // Turns index positions into file positions. A size field at 13 in the index of a "RES" pack
    // becomes 76 + 13 = 89.
    auto shift = [&](std::vector<size_t>& at) {
        for (auto& a : at) a += layout.indexAt;
        return at;
    };
    layout.nameLengthAt = shift(nameLengthAt);
    layout.sizeAt = shift(sizeAt);
    layout.storedSizeAt = shift(storedSizeAt);
    layout.offsetAt = shift(offsetAt);

    for (size_t i = 0; i < spec.entries.size(); ++i) {
        layout.dataAt.push_back(out.size());
        // PutU32 leaves the length alone, so out.size() is still where this entry's bytes are
        // about to go. A withdrawn entry's bytes are written too and its dataAt is recorded; just
        // the offset stays 0.
        if (!spec.entries[i].withdrawn) PutU32(out, layout.offsetAt[i], static_cast<uint32_t>(out.size()));
        out += stored[i];
    }
    return layout;
}

std::string BuildPack(const PackSpec& spec) {
    return BuildPackLayout(spec).bytes;
}

bool WritePack(const std::string& path, const PackSpec& spec) {
    std::filesystem::path target(path);
    std::error_code ec;
    // A failure to create the folders is not reported here; it shows when the file can't be opened
    // and the stream turns false.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Built before the file is opened, because opening truncates it: a spec that throws leaves an
    // existing file as it was.
    std::string bytes = BuildPack(spec);
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string BuildDamagedPack(PackDamage damage) {
    PackSpec spec;
    spec.entries = {{"a/one.txt", "first entry", false, false}, {"a/two.txt", CompressibleBytes(500), true, false}};
    // Must be set before the layout is built, as a longer name moves every later field. 2 + 298
    // gives the 300 bytes.
    if (damage == PackDamage::NameTooLong) spec.entries[1].name = "a/" + std::string(298, 'n');
    PackLayout layout = BuildPackLayout(spec);
    std::string& bytes = layout.bytes;
    switch (damage) {
    case PackDamage::TruncatedHeader: bytes.resize(40); break;
    // The index starts at 76, so an index as long as the whole file ends 76 bytes beyond it.
    case PackDamage::IndexSizePastFile: PutU32(bytes, layout.indexSizeAt, static_cast<uint32_t>(bytes.size())); break;
    case PackDamage::CountPastIndex: PutU16(bytes, layout.countAt, 3); break;
    case PackDamage::NameLengthPastIndex: PutU16(bytes, layout.nameLengthAt[1], 0xFFFF); break;
    case PackDamage::NameTooLong: break;
    // Leaves 4 bytes after the offset, fewer than the zlib stream of the second entry takes.
    case PackDamage::EntryPastFile: PutU32(bytes, layout.offsetAt[1], static_cast<uint32_t>(bytes.size() - 4)); break;
    // The explicit length 3 is needed: the literal starts with a zero byte and would otherwise
    // give an empty string.
    case PackDamage::OldKindShort: bytes = std::string("\x00\x00\x10", 3); break;
    }
    return bytes;
}

// Kept by hand: a new enumerator must be added here and in PackDamageName, or loops over this list
// will miss it.
std::vector<PackDamage> AllPackDamages() {
    return {PackDamage::TruncatedHeader,     PackDamage::IndexSizePastFile, PackDamage::CountPastIndex,
            PackDamage::NameLengthPastIndex, PackDamage::NameTooLong,       PackDamage::EntryPastFile,
            PackDamage::OldKindShort};
}

const char* PackDamageName(PackDamage damage) {
    switch (damage) {
    case PackDamage::TruncatedHeader: return "truncated header";
    case PackDamage::IndexSizePastFile: return "index size past file";
    case PackDamage::CountPastIndex: return "count past index";
    case PackDamage::NameLengthPastIndex: return "name length past index";
    case PackDamage::NameTooLong: return "name too long";
    case PackDamage::EntryPastFile: return "entry past file";
    case PackDamage::OldKindShort: return "old kind short";
    }
    return "?";
}

// The same size and seed give the same bytes. With seed 1 the first state is 1015568748, whose top
// byte 60 & 7 = 4 picks "zone "; its low byte 108 is not below 16, so no digit follows.
std::string CompressibleBytes(size_t size, uint32_t seed) {
    // Short words drawn from a small vocabulary by a linear congruential generator: text-like data
    // that deflate shrinks to roughly a third.
    static const char* kWords[] = {"sword ", "shield ", "potion ", "dragon ", "zone ", "guild ", "quest ", "mana "};
    std::string out;
    // The longest word has 7 characters and a digit may follow, so the last round overshoots by at
    // most 7 and the string never has to reallocate.
    out.reserve(size + 8);
    uint32_t state = seed;
    while (out.size() < size) {
        state = state * 1664525u + 1013904223u;
        // Takes the high bits, as the low bits of a generator modulo a power of two repeat after
        // short periods.
        out += kWords[(state >> 24) & 7];
        if ((state & 0xFF) < 16) out.push_back(static_cast<char>('0' + (state >> 8) % 10));
    }
    out.resize(size);
    return out;
}

} // namespace umbtest
