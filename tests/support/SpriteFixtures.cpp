/*
 * Produces the bytes of sprite packs, sheet pictures, zone tile data and the start-up list, and
 * writes the placeholder and the tile data to disk. Binary fields go through Bytes, which fixes
 * the byte order and the string prefix. A pack is appended in one pass, PutFrame adding one frame
 * at a time, and the image offset at its very start is filled in once the frames' total length is
 * known.
 */
#include "support/SpriteFixtures.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "support/ImageFixtures.h"

namespace umbtest {
namespace {

// Little-endian appender.
struct Bytes {
    std::string out;
    // Shifting the widened value makes the result independent of the host's byte order. Negative
    // numbers are sign-extended first and then cut to the size of T, so an int16_t of -2 becomes
    // FE FF. Meant for integers: a float would be converted by value, not by its bits.
    template <class T> void put(T value) {
        for (size_t i = 0; i < sizeof(T); ++i)
            out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
    }
    void u8(unsigned value) { put<uint8_t>(static_cast<uint8_t>(value)); }
    void str(const std::string& text) {
        // The length has a single byte, so longer text is refused here; 254 bytes is the longest
        // that passes.
        if (text.size() > 254) throw std::invalid_argument("fixture strings stay below 255 bytes");
        u8(static_cast<unsigned>(text.size()));
        out += text;
    }
};

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path file(path);
    // A bare file name has no parent path, and then no folder is made.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// `v` is the effective version worked out by BuildSprPackLayout, not the raw byte of the spec. It
// decides which fields exist: the name from 1, the region byte from 2, the packed flags and the
// rotation byte from 4.
void PutFrame(Bytes& b, const SprFrameSpec& f, int v) {
    b.u8(f.reference);
    if (v >= 1) b.str(f.name);
    b.put<int16_t>(0);
    b.put<int16_t>(0);
    b.put<int16_t>(f.centerX);
    b.put<int16_t>(f.centerY);
    b.put<int16_t>(0);
    b.put<int16_t>(0);
    b.put<int16_t>(f.posX);
    // Z goes before Y in the file, unlike the order of the spec's fields.
    b.put<int16_t>(f.posZ);
    b.put<int16_t>(f.posY);
    b.put<int16_t>(f.left);
    b.put<int16_t>(f.top);
    b.put<int16_t>(f.right);
    b.put<int16_t>(f.bottom);
    b.put<int16_t>(f.height);
    b.u8(0x5A);
    b.u8(f.blend);
    b.u8(f.reserved);
    const bool action = f.flags & 1, collision = f.flags & 2, loop = f.flags & 4, flip = f.flags & 8,
               skew = f.flags & 16, flag5 = f.flags & 32;
    if (v >= 4) {
        b.u8(f.earthquake);
        // The file's bits differ from those of SprFrameSpec::flags: loop moves from 4 to 0x08,
        // flip from 8 to 0x10, skew from 16 to 0x20 and flag 5 from 32 to 0x80. Flags of 5 (action
        // and loop) therefore give 0x01 | 0x08 | 0x44 = 0x4D.
        b.u8((action ? 0x01 : 0) | (collision ? 0x02 : 0) | (loop ? 0x08 : 0) | (flip ? 0x10 : 0) | (skew ? 0x20 : 0) |
             (flag5 ? 0x80 : 0) | 0x44); // bits 2 and 6 are not read
        b.u8(0xFF);
    } else {
        // Before version 4 the flags take a byte apiece, in an order of their own with the
        // earthquake value among them; the constant bytes hold their places in the row.
        b.u8(flip);
        b.u8(skew);
        b.u8(1);
        b.u8(flag5);
        b.u8(action);
        b.u8(f.earthquake);
        b.u8(collision);
        b.u8(1);
        b.u8(loop);
        b.u8(1);
    }
    b.u8(f.hasRegion);
    // A frame without a region ends at this flag, so frames differ in length and can't be reached
    // by multiplying an index.
    if (!f.hasRegion) return;
    b.u8(1);
    b.u8(1);
    b.u8(1);
    // Older versions have no place for the rotation, so a rotated region is written there without
    // it.
    if (v >= 4) b.u8(f.region.rotated ? 0x01 : 0x00);
    b.put<uint32_t>(0xDEADBEEF);
    b.put<int32_t>(f.region.width);
    b.put<int32_t>(f.region.height);
    b.put<int32_t>(f.region.x);
    b.put<int32_t>(f.region.y);
    if (v >= 2) b.u8(f.region.regionByte);
}

} // namespace

SprPackLayout BuildSprPackLayout(const SprPackSpec& spec) {
    // What the reader does with the version byte: above 4 reads as 0.
    const int v = spec.version > 4 ? 0 : spec.version;
    Bytes b;
    b.put<uint32_t>(0); // image offset, patched below
    // The raw byte is stored while `v` shapes the rest: version 7 writes a 7 followed by the
    // fields of version 0.
    b.u8(spec.version);
    if (v >= 1) b.put<uint32_t>(0x11223344);
    if (v >= 2) b.u8(spec.blend);
    b.u8(0);
    b.u8(spec.frameRate);
    b.u8(static_cast<unsigned>(spec.sections.size()));
    b.u8(spec.packA);
    b.u8(spec.packB);
    b.u8(spec.autoPlay);
    if (v >= 4) b.u8(0);
    for (const SprSectionSpec& s : spec.sections) {
        if (v >= 1) b.str(s.name);
        // Below version 3 these are single bytes and keep the low 8 bits: 300 frames would be
        // written as 44.
        if (v < 3) {
            b.u8(s.frameCount);
            b.u8(s.firstFrame);
        } else {
            b.put<uint16_t>(s.frameCount);
            b.put<uint16_t>(s.firstFrame);
        }
        b.u8(s.playMode);
    }
    const size_t frameCountAt = b.out.size();
    b.put<int16_t>(static_cast<int16_t>(spec.frames.size()));
    // One four-byte word per frame stands between the count and the frame records, so with two
    // frames the first record starts 2 + 8 = 10 bytes after frameCountAt.
    b.out.append(4 * spec.frames.size(), '\x7F');
    for (const SprFrameSpec& f : spec.frames) PutFrame(b, f, v);

    SprPackLayout layout;
    layout.frameCountAt = frameCountAt;
    layout.imageBlockAt = b.out.size();
    const uint32_t imageAt = static_cast<uint32_t>(b.out.size());
    // Overwrites the four zero bytes at the start. The offset leads to the image's length field,
    // not to its first byte, which lies 4 bytes further on, or 5 from version 4.
    for (int i = 0; i < 4; ++i) b.out[static_cast<size_t>(i)] = static_cast<char>((imageAt >> (8 * i)) & 0xFF);
    // From version 4 the length includes the format byte: an image of 100 bytes is stored as 101.
    b.put<uint32_t>(static_cast<uint32_t>(spec.image.size() + (v >= 4 ? 1 : 0)));
    if (v >= 4) b.u8(spec.formatByte);
    layout.imageAt = b.out.size();
    b.out += spec.image;
    layout.bytes = std::move(b.out);
    return layout;
}

std::string BuildSprPack(const SprPackSpec& spec) {
    return BuildSprPackLayout(spec).bytes;
}

SprPackSpec GridSprPack(int frames, int sections, int sheetSide, uint8_t version) {
    SprPackSpec spec;
    spec.version = version;
    // The last section takes the remainder: 10 frames in 3 sections start at 0, 3 and 6 and hold
    // 3, 3 and 4. `sections` must not be 0, nor may `sheetSide`, which divides below.
    const int per = frames / sections;
    for (int s = 0; s < sections; ++s) {
        SprSectionSpec section;
        section.name = "s" + std::to_string(s);
        section.firstFrame = static_cast<uint16_t>(s * per);
        section.frameCount = static_cast<uint16_t>(s == sections - 1 ? frames - s * per : per);
        spec.sections.push_back(section);
    }
    // On a 64-pixel sheet four regions fit a row: frame 5 lies at (16, 16), and frame 16 wraps
    // back to (0, 0). A side under 16 still counts as one region per row, which keeps the
    // divisions below from dividing by 0.
    const int perRow = sheetSide / 16 > 0 ? sheetSide / 16 : 1;
    for (int i = 0; i < frames; ++i) {
        SprFrameSpec frame;
        frame.name = "f" + std::to_string(i);
        frame.region.x = (i % perRow) * 16 % sheetSide;
        frame.region.y = (i / perRow) * 16 % sheetSide;
        spec.frames.push_back(frame);
    }
    spec.image = SheetPng(sheetSide, sheetSide);
    return spec;
}

std::vector<uint8_t> SheetPixels(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            // Pixel (3, 5) becomes 3, 5, 6, 252. Up to 256 x 256, red and green alone tell where a
            // pixel came from.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = static_cast<uint8_t>(255 - x);
        }
    return pixels;
}

std::string SheetPng(int width, int height) {
    return encodePng(SheetPixels(width, height), width, height, true);
}

std::string PlaceholderPng() {
    // All bytes are zero, alpha included, so the picture is fully transparent.
    return encodePng(std::vector<uint8_t>(8 * 8 * 4, 0), 8, 8, true);
}

void WritePlaceholder(const std::string& root) {
    WriteFile(root + "/updater/empty.png", PlaceholderPng());
}

// The result runs parallel to `images`, in the same order. Layers may be mixed in the input, as
// each collects its own bytes; a layer without images gets no file. The layer indexes the suffix
// table and must be 0 to 3.
std::vector<ZoneTilePlace> WriteZoneTileFiles(const std::string& stem, const std::vector<ZoneTileImage>& images) {
    static const char* const suffixes[4] = {"", "_n", "_s", "_w"};
    std::map<int, std::string> files;
    std::vector<ZoneTilePlace> places;
    for (const ZoneTileImage& image : images) {
        std::string& file = files[image.layer];
        if (file.empty()) file = "TILE";
        // The offset is the file's size before the image is appended, so this has to come first.
        // Images of 10 and 20 bytes in one layer land at 4 and 14.
        places.push_back(
            {image.layer, image.index, static_cast<uint32_t>(file.size()), static_cast<uint32_t>(image.bytes.size())});
        file += image.bytes;
    }
    for (const auto& [layer, bytes] : files) WriteFile(stem + suffixes[layer] + ".dat", bytes);
    return places;
}

std::string BuildStartUpSprite(const StartUpSpriteSpec& spec) {
    Bytes b;
    // Generic because file and object entries are different types with the same five reload
    // fields, which come to 11 bytes.
    auto flags = [&b](const auto& r) {
        b.u8(r.reload);
        b.put<int32_t>(r.zone);
        b.u8(r.byThread);
        b.put<int32_t>(r.lowReload);
        b.u8(r.lowByThread);
    };
    auto files = [&b, &flags](const std::vector<StartUpFileSpec>& list) {
        b.put<uint32_t>(0xA5A5A5A5);
        b.put<uint32_t>(static_cast<uint32_t>(list.size()));
        for (const StartUpFileSpec& r : list) {
            b.put<int32_t>(r.id);
            b.str(r.file);
            flags(r);
        }
    };
    files(spec.sprites);
    files(spec.uiSprites);
    // Objects carry a model type and index where the other lists have a file name, so they need
    // their own loop; their place between UI sprites and textures is part of the format.
    b.put<uint32_t>(0xA5A5A5A5);
    b.put<uint32_t>(static_cast<uint32_t>(spec.objects.size()));
    for (const StartUpObjSpec& r : spec.objects) {
        b.put<int32_t>(r.id);
        b.put<int32_t>(r.modelType);
        b.put<int32_t>(r.modelIndex);
        flags(r);
    }
    files(spec.textures);
    b.put<uint32_t>(0xA5A5A5A5);
    b.put<uint32_t>(static_cast<uint32_t>(spec.effects.size()));
    for (const ControlEffectSpec& r : spec.effects) {
        b.put<int32_t>(r.id);
        b.put<int32_t>(r.value);
        b.u8(r.enabled);
        b.u8(r.lowEnabled);
    }
    return b.out;
}

} // namespace umbtest
