/*
 * Serialises plain spec structs into the bytes of a model file. BuildModelData writes the game
 * block and picks the layout by version: from 107 on the animation form, below it the
 * single-animation form, both of which hand event contents to WritePayload. BuildC3bFile and
 * BuildC3bFileWithOffset wrap that block behind a mesh, and BuildStandInModel can supply the mesh
 * bytes. Field order is the format itself, so moving a write changes the file. List counts are
 * narrowed to their field's width without a check, so specs must stay within it.
 */
#include "support/ModelFileWriter.h"

#include <cstring>

#include "support/TableWriter.h"

namespace umbtest {
namespace {

// Writes only the event's contents; the kind is told by the caller, as a byte before it in the
// animation form or as a flag bit in the single form. A kind without a case adds nothing.
void WritePayload(TableFileWriter& out, int version, const ModelEventSpec& event) {
    const bool animationForm = version >= 107;
    switch (event.kind) {
    case FrameEvent3D::TYPE_HIT:
        out.Bool(event.hitFlag);
        if (version >= 105) out.F32(event.hitValue);
        break;
    case FrameEvent3D::TYPE_CAMERA:
        out.F32(event.camera[0]);
        out.F32(event.camera[1]);
        out.U16(static_cast<uint16_t>(event.cameraValue));
        for (int i = 2; i < 7; ++i) out.F32(event.camera[i]);
        out.Bool(event.cameraFlag);
        break;
    case FrameEvent3D::TYPE_SOUND:
    case FrameEvent3D::TYPE_TEXT: out.Str(event.text); break;
    case FrameEvent3D::TYPE_SFX:
        out.U8(static_cast<uint8_t>(event.sfx.size()));
        for (const AttachedSfx& sfx : event.sfx) {
            out.Str(sfx.strEffect);
            out.Str(sfx.strAttachNode);
            if (animationForm) out.Str(sfx.strThird);
            // Version 104 is the one form reaching this point without a scale.
            if (animationForm || version == 105) out.F32(sfx.fScale);
            out.F32(sfx.fX);
            out.F32(sfx.fY);
            out.F32(sfx.fZ);
            if (animationForm) out.U8(static_cast<uint8_t>(sfx.nSkip));
            if (version >= 111) out.U8(static_cast<uint8_t>(sfx.nExtra));
        }
        break;
    case FrameEvent3D::TYPE_TRAIL:
    case FrameEvent3D::TYPE_EFFECT: out.U8(event.byteValue); break;
    default: break;
    }
}

// The first match wins, so a second event of the same kind never reaches a single-form file. The
// pointer leads into `entry` and lives no longer than it.
const ModelEventSpec* EventOfKind(const ModelEntrySpec& entry, int kind) {
    for (const ModelEventSpec& event : entry.events)
        if (event.kind == kind) return &event;
    return nullptr;
}

void WriteSingleForm(TableFileWriter& out, const ModelFileSpec& form) {
    const int version = form.version;
    const std::vector<ModelEntrySpec> none;
    // Both branches are const lvalues of one type, so this binds without a copy, and `none` has to
    // outlive `entries`. With no animations the form is just a zero count.
    const auto& entries = form.animations.empty() ? none : form.animations.front();
    out.U8(static_cast<uint8_t>(entries.size()));
    for (const ModelEntrySpec& entry : entries) {
        if (version >= 104) out.U16(entry.skipped);
        out.U8(static_cast<uint8_t>(entry.frame));
        // Kinds outside 0 to 6 set no bit. An event of kind 2 with extraFlags 0x10 gives 0x14.
        // Versions other than 103 to 105 compute the flags but write none.
        uint32_t flags = entry.extraFlags;
        for (const ModelEventSpec& event : entry.events)
            if (event.kind >= 0 && event.kind < 7) flags |= 1u << event.kind;
        // Version 103 has a fixed shape: three floats and two strings follow whatever the flags
        // say, zero or empty where the event is absent.
        if (version == 103) {
            const ModelEventSpec* camera = EventOfKind(entry, FrameEvent3D::TYPE_CAMERA);
            const ModelEventSpec* sound = EventOfKind(entry, FrameEvent3D::TYPE_SOUND);
            const ModelEventSpec* text = EventOfKind(entry, FrameEvent3D::TYPE_TEXT);
            out.U32(flags);
            for (int i = 0; i < 3; ++i) out.F32(camera ? camera->camera[i] : 0.0f);
            out.Str(sound ? sound->text : std::string());
            out.Str(text ? text->text : std::string());
        } else if (version == 104 || version == 105) {
            out.U32(flags);
            // Payloads go out in ascending kind order, not in the order of entry.events, because
            // the flag bits are all that identifies them.
            for (int kind = 0; kind < 7; ++kind) {
                if (!(flags & (1u << kind))) continue;
                // A fresh spec starts with hitFlag true and hitValue 0.05, so both are cleared
                // here; its other payload fields already start at zero or empty.
                ModelEventSpec zeros;
                zeros.kind = kind;
                zeros.hitFlag = false;
                zeros.hitValue = 0.0f;
                const ModelEventSpec* event = EventOfKind(entry, kind);
                WritePayload(out, version, event ? *event : zeros);
            }
        }
    }
}

// Events keep their order and duplicates here, since each carries its own kind byte.
void WriteAnimationForm(TableFileWriter& out, const ModelFileSpec& form) {
    out.U8(static_cast<uint8_t>(form.animations.size()));
    for (const auto& entries : form.animations) {
        out.U8(static_cast<uint8_t>(entries.size()));
        for (const ModelEntrySpec& entry : entries) {
            out.U16(entry.skipped);
            out.U16(entry.frame);
            out.U8(static_cast<uint8_t>(entry.events.size()));
            for (const ModelEventSpec& event : entry.events) {
                out.U8(static_cast<uint8_t>(event.kind));
                WritePayload(out, form.version, event);
            }
        }
    }
}

} // namespace

std::string BuildModelData(const ModelFileSpec& form) {
    TableFileWriter out;
    const int version = form.version;
    out.U32(form.header);
    out.U8(form.version);
    // Versions below 10 end after the header word and the version byte.
    if (version < 10) return out.bytes();
    out.U32(form.header2);
    out.F32(form.length);
    out.F32(form.second);
    if (version >= 107)
        WriteAnimationForm(out, form);
    else
        WriteSingleForm(out, form);
    // The cast keeps the two's complement bits: -10 is written as 0xFFF6.
    for (int16_t side : form.bounds) out.U16(static_cast<uint16_t>(side));
    out.U16(form.trailerValue);
    out.U8(version >= 11 ? form.playMethod : form.playOnce);
    if (version >= 109) {
        out.U16(form.pair[0]);
        out.U16(form.pair[1]);
    }
    if (version >= 102 && version <= 108) out.U8(form.skippedFlag);
    if (version >= 104) {
        // The flag is written even when the bounds are not, so the four floats are optional but
        // the flag is not.
        out.Bool(form.boundsPresent);
        if (form.boundsPresent)
            for (float side : form.floatBounds) out.F32(side);
    }
    if (version >= 110)
        for (float v : form.vector) out.F32(v);
    return out.bytes();
}

// The offset is written as given, which lets a caller point the tail anywhere; the true block
// start is mesh.size().
std::string BuildC3bFileWithOffset(const std::string& mesh, const std::string& modelData, int32_t offset) {
    TableFileWriter out;
    out.Raw(mesh.data(), mesh.size());
    out.Str("char");
    out.Raw(modelData.data(), modelData.size());
    out.I32(offset);
    out.U8(3);
    return out.bytes() + "TRA";
}

std::string BuildC3bFile(const std::string& mesh, const std::string& modelData, const std::string& tag) {
    std::string bytes = BuildC3bFileWithOffset(mesh, modelData, static_cast<int32_t>(mesh.size()));
    // Swaps the three closing characters for the tag. A longer tag is cut to three, a shorter one
    // shortens the file.
    bytes.replace(bytes.size() - 3, 3, tag.substr(0, 3));
    return bytes;
}

std::string BuildStandInModel(const StandInModelSpec& model) {
    std::string out = "UMBMESH1";
    const auto u8 = [&](uint8_t v) { out.push_back(static_cast<char>(v)); };
    // Low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
    const auto u16 = [&](size_t v) { u8(static_cast<uint8_t>(v & 0xFF)), u8(static_cast<uint8_t>(v >> 8)); };
    // Writes the float's bit pattern low byte first, so 1.0f becomes 00 00 80 3F whatever the
    // host's byte order.
    const auto f32 = [&](float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(bits >> (8 * i)));
    };
    // The length takes one byte, so names must stay within 255 bytes.
    const auto text = [&](const std::string& t) {
        u8(static_cast<uint8_t>(t.size()));
        out += t;
    };
    u16(model.meshes.size());
    for (const StandInMeshSpec& mesh : model.meshes) {
        text(mesh.name);
        text(mesh.texture);
        u8(mesh.visible ? 1 : 0);
        for (float v : mesh.box) f32(v);
    }
    u16(model.attaches.size());
    for (const StandInAttachSpec& attach : model.attaches) {
        text(attach.name);
        for (float v : attach.position) f32(v);
    }
    u16(model.animations.size());
    for (const StandInAnimationSpec& animation : model.animations) {
        text(animation.name);
        f32(animation.duration);
        u16(animation.keys.size());
        for (const StandInKeySpec& key : animation.keys) {
            u16(key.mesh);
            f32(key.time);
            for (float v : key.offset) f32(v);
        }
    }
    return out;
}

} // namespace umbtest
