#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/ZoneRenderer.h"

// The index of one layer's background tile images. Each layer's file (the zone's image header name,
// the layer's suffix and ".dat") holds the index and, behind it, the tiles' image files (PNG, PVR,
// JPEG or PKM) at the offsets it gives. Little-endian.
//
// Form with a header (21 bytes):
//   0-3 "ZIMG" | 4-6 - | 7-8 u16 version (> 0: records carry offset and size) | 9-10 u16 image format
//   | 11-14 - | 15-16 u16 columns | 17-18 u16 rows | 19-20 u16 record count
//   then per record: u8 column | u8 row | version > 0: u32 offset | u32 size
// Older form (no signature): u16 record count, then per record u8 column | u8 row; version and format
// 0, and the grid is the one zones start with (64 x 32).
struct ZoneImageIndex {
    static constexpr int kHeaderSize = 21;
    static constexpr int kMaxSide = 256; // a record's column and row are bytes
    static constexpr int kDefaultColumns = 64, kDefaultRows = 32;

    bool bHeader = false;
    unsigned short wVersion = 0;
    unsigned short wFormat = 0;
    int nColumns = kDefaultColumns;
    int nRows = kDefaultRows;
    std::vector<ZoneImageRecord> records;
};

// Reads an index from the first `size` bytes of a file of `fileLength` bytes. False (with the reason)
// for an index that cannot be used: too short for its form, or a grid of 0 or more than 256 columns or
// rows. A record cut off by the end is dropped, as is one whose image would lie past the file's end
// (each noted in `notes`).
bool ParseZoneImageIndex(const uint8_t* data, size_t size, uint64_t fileLength, ZoneImageIndex& out, std::string& why,
                         std::vector<std::string>* notes = nullptr);
// Opens the file through the resource packs and reads its index; false (logged) when it does not open
// or does not read.
bool ReadZoneImageIndex(const std::string& path, ZoneImageIndex& out);
