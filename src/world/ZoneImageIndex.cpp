/*
 * Loads and decodes the list of tiles at the front of a layer's image file. ReadZoneImageIndex
 * reads just enough bytes for the list, and ParseZoneImageIndex decodes and checks them in memory,
 * without touching a file. Both work out the record size, 10 or 2 bytes, from the version, so a
 * change to the format has to be made in both. A reason in `why` means the whole index is refused,
 * while `notes` tell of records that were left out of a usable one; the reader logs both.
 */
#include "world/ZoneImageIndex.h"

#include <algorithm>

#include "core/LogText.h"
#include "core/StringUtil.h"
#include "resource/ResFile.h"

namespace {

constexpr uint8_t kSignature[4] = {'Z', 'I', 'M', 'G'};
constexpr size_t kMaxNotes = 8; // per file: a corrupt index logs a few of its records, not thousands

unsigned short Word(const uint8_t* p) {
    // Putting the bytes together one by one makes the result independent of the machine's byte
    // order and of alignment: 0x40 0x01 gives 0x0140, which is 320.
    return static_cast<unsigned short>(p[0] | (p[1] << 8));
}
uint32_t DWord(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool HasSignature(const uint8_t* data, size_t size) {
    // The size is tested first, so a short buffer is not read past its end.
    return size >= sizeof(kSignature) && std::equal(kSignature, kSignature + sizeof(kSignature), data);
}

} // namespace

bool ParseZoneImageIndex(const uint8_t* data, size_t size, uint64_t fileLength, ZoneImageIndex& out, std::string& why,
                         std::vector<std::string>* notes) {
    // A reused `out` loses its old records, and the older form gets its default grid from this
    // reset.
    out = ZoneImageIndex();
    size_t at = 0;
    unsigned count = 0;
    if (HasSignature(data, size)) {
        if (size < static_cast<size_t>(ZoneImageIndex::kHeaderSize)) {
            why = StringFormat("the header holds %zu of its %d bytes", size, ZoneImageIndex::kHeaderSize);
            return false;
        }
        out.bHeader = true;
        out.wVersion = Word(data + 7);
        out.wFormat = Word(data + 9);
        out.nColumns = Word(data + 15);
        out.nRows = Word(data + 17);
        count = Word(data + 19);
        at = ZoneImageIndex::kHeaderSize;
    } else {
        if (size < 2) {
            why = "the file is too short for a record count";
            return false;
        }
        count = Word(data);
        at = 2;
    }
    if (out.nColumns < 1 || out.nRows < 1 || out.nColumns > ZoneImageIndex::kMaxSide ||
        out.nRows > ZoneImageIndex::kMaxSide) {
        why =
            StringFormat("a grid of %d x %d tiles is outside 1..%d", out.nColumns, out.nRows, ZoneImageIndex::kMaxSide);
        return false;
    }
    const size_t record = out.wVersion > 0 ? 10 : 2;
    // Both branches above made sure that `size` is at least `at`, so the subtraction cannot wrap.
    // The division drops a cut-off record: 25 bytes left with records of 10 give room for 2.
    const size_t room = (size - at) / record;
    if (room < count && notes) notes->push_back(StringFormat("%u records are listed, %zu are there", count, room));
    // The count comes from the file, so memory is set aside for no more records than the bytes can
    // hold.
    out.records.reserve(std::min<size_t>(count, room));
    for (size_t i = 0; i < count && i < room; ++i, at += record) {
        ZoneImageRecord r;
        r.column = data[at];
        r.row = data[at + 1];
        if (out.wVersion > 0) {
            r.offset = DWord(data + at + 2);
            r.size = DWord(data + at + 6);
            // The sum is made in 64 bits. In 32 bits an offset of 0xFFFFFFFF and a size of 2 would
            // wrap to 1 and pass.
            if (static_cast<uint64_t>(r.offset) + r.size > fileLength) {
                if (notes && notes->size() < kMaxNotes)
                    notes->push_back(StringFormat("tile (%d, %d): %u bytes at %u lie past the file's %llu", r.column,
                                                  r.row, r.size, r.offset,
                                                  static_cast<unsigned long long>(fileLength)));
                // The loop header still moves `at` on, so the next record is read from its right
                // place.
                continue;
            }
        }
        out.records.push_back(r);
    }
    return true;
}

bool ReadZoneImageIndex(const std::string& path, ZoneImageIndex& out) {
    CResFile file;
    if (!file.Open(path.c_str(), "rb")) return false;
    const int length = file.GetLength();
    if (length <= 0) {
        CLogText::LogMobile(plat::core::kWarn, "zone tiles: %s is empty", path.c_str());
        return false;
    }
    // The header, then as many record bytes as its count asks for (at most what the file holds).
    std::vector<uint8_t> bytes(std::min(length, ZoneImageIndex::kHeaderSize));
    if (file.Read(bytes.data(), static_cast<unsigned>(bytes.size())) != static_cast<int>(bytes.size())) {
        CLogText::LogMobile(plat::core::kWarn, "zone tiles: %s cannot be read", path.c_str());
        return false;
    }
    size_t wanted = bytes.size();
    if (HasSignature(bytes.data(), bytes.size()) && bytes.size() == ZoneImageIndex::kHeaderSize) {
        const unsigned short version = Word(bytes.data() + 7);
        // A version above 0 with 300 records asks for 21 + 300 * 10 = 3021 bytes. A signature in a
        // file shorter than the header asks for nothing more, and the parser then refuses it.
        wanted += static_cast<size_t>(Word(bytes.data() + 19)) * (version > 0 ? 10 : 2);
    } else if (!HasSignature(bytes.data(), bytes.size()) && bytes.size() >= 2) {
        // The older form has its records right after the 2-byte count, so part of them is already
        // in the first read.
        wanted = 2 + static_cast<size_t>(Word(bytes.data())) * 2;
    }
    wanted = std::min(wanted, static_cast<size_t>(length));
    if (wanted > bytes.size()) {
        const size_t had = bytes.size();
        bytes.resize(wanted);
        file.Seek(static_cast<long>(had), 0);
        const int got = file.Read(bytes.data() + had, static_cast<unsigned>(wanted - had));
        // A short or failed read shrinks the buffer to what really came, and the parser then notes
        // the missing records.
        bytes.resize(had + static_cast<size_t>(std::max(got, 0)));
    }
    std::string why;
    std::vector<std::string> notes;
    // The whole file's length is passed along with the buffer's, because tile offsets point far
    // behind the bytes read here.
    const bool read = ParseZoneImageIndex(bytes.data(), bytes.size(), static_cast<uint64_t>(length), out, why, &notes);
    for (const std::string& note : notes)
        CLogText::LogMobile(plat::core::kWarn, "zone tiles: %s: %s", path.c_str(), note.c_str());
    if (!read)
        CLogText::LogMobile(plat::core::kWarn, "zone tiles: %s: %s; the layer is not used", path.c_str(), why.c_str());
    return read;
}
