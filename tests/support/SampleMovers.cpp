#include "support/SampleMovers.h"

#include "support/SampleFolder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "support/ImageFixtures.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"

namespace umbtest {
namespace {

constexpr int kDirections = 8;
constexpr int kFrames = 4;
constexpr uint8_t kPlayLoop = 1;
constexpr uint8_t kPlayOnce = 2;
constexpr uint8_t kPlayToEnd = 5; // forwards once to the last frame, from the first again when replayed

struct Rgb {
    uint8_t r, g, b;
};

// A straight-alpha RGBA canvas.
class Canvas {
public:
    Canvas(int width, int height)
        : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width * height) * 4) {}
    void Dot(int x, int y, Rgb c, uint8_t a = 255) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
        uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = a;
    }
    void Rect(int x, int y, int w, int h, Rgb c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Dot(i, j, c);
    }
    void Ellipse(int cx, int cy, int rx, int ry, Rgb c) {
        for (int j = -ry; j <= ry; ++j)
            for (int i = -rx; i <= rx; ++i)
                if (rx > 0 && ry > 0 && (i * i) * (ry * ry) + (j * j) * (rx * rx) <= (rx * rx) * (ry * ry))
                    Dot(cx + i, cy + j, c);
    }
    // The frame's cell: everything painted goes there.
    void Cell(int x, int y) { m_x = x, m_y = y; }
    void CellRect(int x, int y, int w, int h, Rgb c) { Rect(m_x + x, m_y + y, w, h, c); }
    void CellEllipse(int cx, int cy, int rx, int ry, Rgb c) { Ellipse(m_x + cx, m_y + cy, rx, ry, c); }
    void CellDot(int x, int y, Rgb c) { Dot(m_x + x, m_y + y, c); }
    std::string Png() const { return encodePng(m_pixels, m_width, m_height, true); }

private:
    int m_width, m_height, m_x = 0, m_y = 0;
    std::vector<uint8_t> m_pixels;
};

Rgb LookColour(SampleLook look) {
    switch (look) {
    case SampleLook::PlayerMale: return {40, 90, 220};
    case SampleLook::PlayerFemale: return {230, 80, 160};
    case SampleLook::Slime: return {80, 200, 80};
    case SampleLook::Wolf: return {150, 150, 165};
    case SampleLook::Golem: return {150, 100, 60};
    case SampleLook::Drake: return {225, 95, 30};
    case SampleLook::Lich: return {150, 40, 190};
    case SampleLook::Elder: return {225, 185, 40};
    case SampleLook::Merchant: return {40, 170, 150};
    case SampleLook::Scarecrow: return {215, 180, 90};
    }
    return {255, 255, 255};
}

// The eyes of a body facing section `dir` (0 north, clockwise): none seen from behind, two from the
// front, one on the side it turns to.
void Eyes(Canvas& canvas, int cx, int y, int dir, int spread, Rgb colour) {
    const double angle = dir * 2 * M_PI / kDirections;
    const int shift = static_cast<int>(std::lround(std::sin(angle) * spread));
    const bool front = std::cos(angle) < 0.5;
    if (!front) return;
    if (std::cos(angle) < -0.5) {
        canvas.CellRect(cx - spread / 2 - 1, y, 3, 3, colour);
        canvas.CellRect(cx + spread / 2 - 1, y, 3, 3, colour);
    } else {
        canvas.CellRect(cx + shift - 1, y, 3, 3, colour);
    }
}

void PaintFrame(Canvas& c, const SampleMover& m, int dir, int motion, int frame);

// An attack: the standing body, with a white slash sweeping out on the side it faces (frames 1 and 2;
// the blow lands on frame 2).
void PaintAttack(Canvas& c, const SampleMover& m, int dir, int frame) {
    PaintFrame(c, m, dir, 0, frame % 2);
    if (frame != 1 && frame != 2) return;
    const double angle = dir * 2 * M_PI / kDirections;
    const double dx = std::sin(angle), dy = -std::cos(angle);
    const int cx = m.width / 2, cy = m.height / 2;
    const int reach = std::min(m.width, m.height) / 2 - 4;
    for (int r = reach / 3; r < reach; r += 2) {
        const int x = cx + static_cast<int>(std::lround(dx * r)), y = cy + static_cast<int>(std::lround(dy * r));
        c.CellRect(x - 2 + (frame == 2 ? 1 : -1), y - 2, 4, 4, Rgb{250, 250, 250});
    }
}

// One frame of a look: `motion` 0 stand, 1 walk, 2 dead, 3 attack; `frame` 0..3.
void PaintFrame(Canvas& c, const SampleMover& m, int dir, int motion, int frame) {
    if (motion == 3) return PaintAttack(c, m, dir, frame);
    const Rgb body = LookColour(m.look);
    const Rgb dark{static_cast<uint8_t>(body.r / 2), static_cast<uint8_t>(body.g / 2),
                   static_cast<uint8_t>(body.b / 2)};
    const Rgb skin{240, 200, 160}, white{250, 250, 250}, black{20, 20, 20};
    const int w = m.width, h = m.height, cx = w / 2, foot = h - 4;
    const int bob = motion == 0 ? (frame % 2) : (frame % 2 == 0 ? 0 : 2);
    const int step = motion == 1 ? (frame < 2 ? 3 : -3) : 0;
    if (motion == 2) {
        // Lying on the ground.
        c.CellEllipse(cx, foot - 6, w / 2 - 4, 6, dark);
        c.CellEllipse(cx - w / 2 + 10, foot - 8, 6, 5, body);
        return;
    }
    switch (m.look) {
    case SampleLook::PlayerMale:
    case SampleLook::PlayerFemale:
    case SampleLook::Elder:
    case SampleLook::Merchant: {
        const bool robe = m.look == SampleLook::Elder || m.look == SampleLook::Merchant;
        const int top = 6 + bob;
        // Legs (or the robe's hem), torso, arms, head.
        if (robe) {
            c.CellRect(cx - 11, top + 22, 22, foot - top - 22, dark);
        } else {
            c.CellRect(cx - 7 + step, top + 38, 5, foot - top - 38, dark);
            c.CellRect(cx + 2 - step, top + 38, 5, foot - top - 38, dark);
        }
        c.CellRect(cx - 9, top + 18, 18, 22, body);
        if (m.look == SampleLook::PlayerFemale) c.CellRect(cx - 12, top + 32, 24, 10, body); // skirt
        c.CellRect(cx - 13, top + 19 - step / 2, 4, 16, body);
        c.CellRect(cx + 9, top + 19 + step / 2, 4, 16, body);
        c.CellEllipse(cx, top + 9, 8, 9, skin);
        const Rgb hair = m.look == SampleLook::PlayerFemale ? Rgb{200, 120, 40}
                         : m.look == SampleLook::Elder      ? Rgb{235, 235, 235}
                                                            : Rgb{70, 45, 25};
        c.CellRect(cx - 8, top, 16, 5, hair);
        if (m.look == SampleLook::PlayerFemale) c.CellRect(cx - 9, top + 2, 3, 22, hair);
        if (m.look == SampleLook::Elder) {
            c.CellRect(cx - 5, top + 14, 10, 8, white);                        // beard
            c.CellRect(cx + 15, top + 4, 3, foot - top - 4, Rgb{110, 70, 30}); // staff
        }
        if (m.look == SampleLook::Merchant) c.CellRect(cx - 11, top - 3, 22, 5, dark); // hat
        Eyes(c, cx, top + 8, dir, 6, black);
        break;
    }
    case SampleLook::Scarecrow: {
        // A post, a straw crossbar and a sack head; it sways with the frames.
        const Rgb post{110, 70, 30};
        const int sway = frame % 2 == 0 ? 0 : 1;
        c.CellRect(cx - 2, 18, 4, foot - 18, post);
        c.CellRect(cx - 18 + sway, 24, 36, 5, body);
        c.CellRect(cx - 8 + sway, 22, 16, 18, body);
        c.CellEllipse(cx + sway, 12, 8, 8, Rgb{230, 215, 170});
        Eyes(c, cx + sway, 10, dir, 6, black);
        break;
    }
    case SampleLook::Slime: {
        const int squash = frame % 2 == 0 ? 0 : 3;
        c.CellEllipse(cx, foot - 12 + squash / 2, 18 + squash, 12 - squash, body);
        c.CellEllipse(cx - 6, foot - 18, 4, 3, Rgb{170, 240, 170});
        Eyes(c, cx, foot - 14, dir, 10, black);
        break;
    }
    case SampleLook::Wolf: {
        const int top = foot - 34 + bob;
        c.CellRect(cx - 20 + step, top + 20, 5, 14 - bob, dark);
        c.CellRect(cx + 14 - step, top + 20, 5, 14 - bob, dark);
        c.CellEllipse(cx, top + 14, 22, 10, body);
        c.CellEllipse(cx, top + 4, 9, 8, body);
        c.CellRect(cx - 8, top - 6, 4, 6, dark);
        c.CellRect(cx + 4, top - 6, 4, 6, dark);
        Eyes(c, cx, top + 2, dir, 8, Rgb{250, 220, 40});
        break;
    }
    case SampleLook::Golem:
    case SampleLook::Drake:
    case SampleLook::Lich: {
        const int top = 6 + bob;
        const int half = w / 2 - 8;
        if (m.look == SampleLook::Drake) {
            // Wings spread behind the body, beating with the frames.
            const int beat = frame % 2 == 0 ? 0 : 6;
            c.CellRect(2, top + 10 + beat, half, 14, dark);
            c.CellRect(w - 2 - half, top + 10 + beat, half, 14, dark);
        }
        c.CellRect(cx - half / 2 - 4 + step, foot - 16, 10, 16, dark);
        c.CellRect(cx + half / 2 - 6 - step, foot - 16, 10, 16, dark);
        if (m.look == SampleLook::Lich)
            c.CellRect(cx - half + 4, top + 18, 2 * half - 8, foot - top - 18, dark); // the robe
        c.CellRect(cx - half / 2 - 6, top + 18, half + 12, foot - top - 34, body);
        c.CellEllipse(cx, top + 10, 12, 11, body);
        Eyes(c, cx, top + 8, dir, 10, m.look == SampleLook::Lich ? Rgb{120, 255, 255} : Rgb{255, 240, 60});
        // A crown of spikes, one more for each grade.
        for (int g = 0; g < m.grade; ++g) c.CellRect(cx - 2 * m.grade + 4 * g, top - 4, 2, 4, Rgb{250, 220, 60});
        break;
    }
    }
}

// A pack of one motion: sections = directions (still for the dead), frames side by side.
std::string MotionPack(const SampleMover& m, int motion) {
    const int frames = motion == 2 ? 2 : kFrames;
    Canvas canvas(m.width * frames, m.height * kDirections);
    SprPackSpec spec;
    for (int d = 0; d < kDirections; ++d) {
        SprSectionSpec section;
        section.name = "d" + std::to_string(d);
        section.firstFrame = static_cast<uint16_t>(d * frames);
        section.frameCount = static_cast<uint16_t>(frames);
        section.playMode = motion == 3 ? kPlayToEnd : motion == 2 ? kPlayOnce : kPlayLoop;
        spec.sections.push_back(section);
        for (int f = 0; f < frames; ++f) {
            canvas.Cell(f * m.width, d * m.height);
            PaintFrame(canvas, m, d, motion, f);
            SprFrameSpec frame;
            frame.name = "d" + std::to_string(d) + "f" + std::to_string(f);
            frame.centerX = static_cast<int16_t>(m.width / 2);
            frame.centerY = static_cast<int16_t>(m.height - 4);
            frame.left = static_cast<int16_t>(-m.width / 4), frame.right = static_cast<int16_t>(m.width / 4);
            frame.top = -8, frame.bottom = 8;
            frame.height = static_cast<int16_t>(m.height - 4);
            frame.region.width = m.width, frame.region.height = m.height;
            frame.region.x = f * m.width, frame.region.y = d * m.height;
            if (motion == 3 && f == kAttackBlowFrame) frame.flags = 1; // the action point: the blow lands
            if (m.hittable && motion != 2) frame.flags |= 2;           // a collision frame
            spec.frames.push_back(frame);
        }
    }
    spec.frameRate = 8;
    spec.image = canvas.Png();
    return BuildSprPack(spec);
}

// A strip of `frames` frames of w x h side by side in one looping section: `paint` draws frame f in its
// cell, `shape` fills the rest of the frame's record.
std::string LoopStrip(int w, int h, int frames, uint8_t frameRate, const std::function<void(Canvas&, int)>& paint,
                      const std::function<void(SprFrameSpec&)>& shape) {
    Canvas canvas(w * frames, h);
    SprPackSpec spec;
    SprSectionSpec section;
    section.frameCount = static_cast<uint16_t>(frames);
    section.playMode = kPlayLoop;
    spec.sections.push_back(section);
    for (int f = 0; f < frames; ++f) {
        canvas.Cell(f * w, 0);
        paint(canvas, f);
        SprFrameSpec frame;
        shape(frame);
        frame.region.width = w, frame.region.height = h, frame.region.x = f * w;
        spec.frames.push_back(frame);
    }
    if (frameRate != 0) spec.frameRate = frameRate;
    spec.image = canvas.Png();
    return BuildSprPack(spec);
}

// A dropped item: a pouch of the item's hue that glints, one section.
std::string ItemPack(int item) {
    constexpr int w = 28, h = 24;
    const Rgb hue{static_cast<uint8_t>(120 + 40 * (item % 4)), static_cast<uint8_t>(90 + 50 * (item % 3)), 60};
    return LoopStrip(
        w, h, kFrames, 0,
        [&](Canvas& canvas, int f) {
            canvas.CellEllipse(w / 2, h - 9, 10, 8, hue);
            canvas.CellRect(w / 2 - 4, 3, 8, 5, Rgb{110, 70, 30});
            canvas.CellDot(w / 2 - 6 + 3 * f, h - 12, Rgb{255, 255, 255});
            canvas.CellDot(w / 2 - 5 + 3 * f, h - 13, Rgb{255, 255, 255});
        },
        [&](SprFrameSpec& frame) {
            frame.centerX = w / 2, frame.centerY = h - 2;
            frame.left = -10, frame.right = 10, frame.top = -6, frame.bottom = 6;
            frame.height = h - 2;
        });
}

// The arrow in flight: a shaft pointing north, as heading 0 (the shot turns it to its heading),
// fletched in red, in one looping section of two frames whose head glints.
std::string ArrowPack() {
    constexpr int w = 12, h = 32;
    return LoopStrip(
        w, h, 2, 8,
        [&](Canvas& canvas, int f) {
            canvas.CellRect(w / 2 - 1, 6, 2, h - 12, Rgb{235, 225, 200});
            for (int j = 0; j < 5; ++j) canvas.CellRect(w / 2 - 1 - j, 2 + j, 2 + 2 * j, 1, Rgb{200, 200, 210});
            canvas.CellRect(w / 2 - 4, h - 7, 3, 6, Rgb{220, 50, 40});
            canvas.CellRect(w / 2 + 1, h - 7, 3, 6, Rgb{220, 50, 40});
            if (f == 1) canvas.CellDot(w / 2, 3, Rgb{255, 255, 255});
        },
        [&](SprFrameSpec& frame) { frame.centerX = w / 2, frame.centerY = h / 2; });
}

// The bolt's own look, which it hides behind its chains: a flash in two frames.
std::string BoltPack() {
    constexpr int w = 16, h = 16;
    return LoopStrip(
        w, h, 2, 8,
        [&](Canvas& canvas, int f) {
            canvas.CellEllipse(w / 2, h / 2, 5 + f, 5 + f, Rgb{200, 220, 255});
        },
        [&](SprFrameSpec& frame) { frame.centerX = w / 2, frame.centerY = h / 2; });
}

// The lightning's segments: frame k a 16-pixel stroke from the frame's centre (its anchor, where the
// segment starts) towards k * 11.25 degrees, y down, as the bolt picks a frame by a segment's heading.
std::string LightningPack() {
    constexpr int side = 36, length = 16, frames = 32;
    return LoopStrip(
        side, side, frames, 0,
        [&](Canvas& canvas, int f) {
            const double a = f * 11.25 * 3.14159265358979 / 180.0;
            for (int i = 0; i <= length; ++i) {
                const int x = side / 2 + static_cast<int>(std::lround(std::cos(a) * i));
                const int y = side / 2 + static_cast<int>(std::lround(std::sin(a) * i));
                canvas.CellRect(x - 1, y - 1, 3, 3, Rgb{120, 160, 255});
                canvas.CellDot(x, y, Rgb{255, 255, 255});
            }
        },
        [&](SprFrameSpec& frame) { frame.centerX = side / 2, frame.centerY = side / 2; });
}

// The mover icons: badge n in frame n. Quest marks (0-4) are "!" and "?" in yellow, grey and blue; the
// others a disc of their own hue.
std::string IconPack() {
    constexpr int side = 28, icons = 40;
    Canvas canvas(side * 8, side * (icons / 8));
    SprPackSpec spec;
    SprSectionSpec section;
    section.frameCount = icons;
    spec.sections.push_back(section);
    for (int i = 0; i < icons; ++i) {
        const int x = (i % 8) * side, y = (i / 8) * side;
        canvas.Cell(x, y);
        Rgb disc{static_cast<uint8_t>(60 + (i * 53) % 190), static_cast<uint8_t>(60 + (i * 97) % 190),
                 static_cast<uint8_t>(60 + (i * 31) % 190)};
        if (i < 5) disc = i == 2 ? Rgb{150, 150, 150} : i < 2 ? Rgb{250, 210, 30} : Rgb{60, 140, 250};
        canvas.CellEllipse(side / 2, side / 2, side / 2 - 1, side / 2 - 1, Rgb{30, 30, 30});
        canvas.CellEllipse(side / 2, side / 2, side / 2 - 3, side / 2 - 3, disc);
        const bool question = i == 1 || i == 2 || i == 4;
        if (question) {
            canvas.CellRect(side / 2 - 5, 6, 10, 3, Rgb{255, 255, 255});
            canvas.CellRect(side / 2 + 2, 6, 3, 8, Rgb{255, 255, 255});
            canvas.CellRect(side / 2 - 1, 12, 3, 5, Rgb{255, 255, 255});
        } else {
            canvas.CellRect(side / 2 - 1, 6, 3, 11, Rgb{255, 255, 255});
        }
        canvas.CellRect(side / 2 - 1, 19, 3, 3, Rgb{255, 255, 255});
        SprFrameSpec frame;
        frame.centerX = side / 2, frame.centerY = side;
        frame.region.width = side, frame.region.height = side, frame.region.x = x, frame.region.y = y;
        spec.frames.push_back(frame);
    }
    spec.image = canvas.Png();
    return BuildSprPack(spec);
}

std::string Picture(int w, int h, const std::function<void(Canvas&)>& paint) {
    Canvas canvas(w, h);
    paint(canvas);
    return canvas.Png();
}

} // namespace

const std::vector<SampleMover>& SampleMovers() {
    static const std::vector<SampleMover> movers = {
        {kSamplePlayerMale, "pc_m00", "Wanderer", SampleLook::PlayerMale, 0, 48, 72},
        {kSampleSlime, "slime", "Slime", SampleLook::Slime, 1, 48, 40},
        {kSampleWolf, "wolf", "Wolf", SampleLook::Wolf, 2, 56, 48},
        {kSampleGolem, "golem", "Golem", SampleLook::Golem, 3, 64, 80},
        {kSampleElder, "elder", "Elder", SampleLook::Elder, 0, 48, 76},
        {kSamplePlayerFemale, "pc_f00", "Wanderess", SampleLook::PlayerFemale, 0, 48, 72},
        {kSampleDrake, "drake", "Drake", SampleLook::Drake, 4, 88, 88},
        {kSampleLich, "lich", "Lich", SampleLook::Lich, 5, 96, 104},
        {kSampleMerchant, "merchant", "Merchant", SampleLook::Merchant, 0, 48, 74},
        {kSampleScarecrow, "scarecrow", "Scarecrow", SampleLook::Scarecrow, 1, 48, 72, true},
    };
    return movers;
}

namespace {
// The monsters the map window lists and the collection book's cards show, drawn by models of their
// own (the field never holds them): an ogre in the golem's look, a bat in the drake's and the meadow
// slime in the slime's.
const std::vector<SampleMover>& BookMonsters() {
    static const std::vector<SampleMover> monsters = {
        {static_cast<uint16_t>(kSampleMapOgre), "ogre", "Ogre", SampleLook::Golem, 3, 64, 80},
        {static_cast<uint16_t>(kSampleMapBat), "bat", "Bat", SampleLook::Drake, 2, 56, 48},
        {static_cast<uint16_t>(kSampleCollectionMonster), "meadow_slime", "Meadow Slime", SampleLook::Slime, 1, 48, 40},
    };
    return monsters;
}
} // namespace

void SampleLookColour(SampleLook look, uint8_t rgb[3]) {
    const Rgb c = LookColour(look);
    rgb[0] = c.r, rgb[1] = c.g, rgb[2] = c.b;
}

SpriteDatSpec SampleSpriteDat(int items) {
    SpriteDatSpec catalogue;
    catalogue.typeSlots = 6;
    SpriteDatType itemType;
    itemType.nameId = catalogue.Text("item");
    itemType.index = 4;
    itemType.objType = 4;
    itemType.modelSlots = static_cast<uint32_t>(items + 1);
    for (int i = 1; i <= items; ++i) {
        SpriteDatModel model = catalogue.Model(static_cast<uint32_t>(i), "drop" + std::to_string(i));
        model.objType = 4;
        itemType.models.push_back(model);
    }
    catalogue.types.push_back(itemType);
    SpriteDatType type;
    type.nameId = catalogue.Text("mover");
    type.index = 5;
    std::vector<SampleMover> modelled = SampleMovers();
    modelled.insert(modelled.end(), BookMonsters().begin(), BookMonsters().end());
    uint16_t last = 0;
    for (const SampleMover& m : modelled) last = std::max(last, m.index);
    type.modelSlots = last + 1u;
    for (const SampleMover& m : modelled) {
        SpriteDatModel model = catalogue.Model(m.index, m.model, false, 28);
        for (const auto& [motion, name] : {std::pair<int, const char*>{10, "stand"},
                                           {11, "walk"},
                                           {12, "stand"},
                                           {13, "walk"},
                                           {14, "attack"},
                                           {15, "attack"},
                                           {16, "attack"},
                                           {19, "dead"}})
            model.motions.push_back(catalogue.Motion(static_cast<uint16_t>(motion), name));
        type.models.push_back(model);
    }
    // The pets' figure (SamplePets), a model of its own standing in its window pictures' motion.
    SpriteDatModel pet = catalogue.Model(kSamplePetModel, "pet", false, 11);
    pet.motions.push_back(catalogue.Motion(10, "stand"));
    type.models.push_back(pet);
    type.modelSlots = std::max<uint32_t>(type.modelSlots, kSamplePetModel + 1u);
    catalogue.types.push_back(type);
    // The effects: the touch marker (10), put where the player touches the ground; it has no sheet, so
    // it ends at its first update. The arrow flies and the bolt strikes as motion 5; the bolt's chains
    // are frames of the lightning model, which has no motions.
    SpriteDatType effects;
    effects.nameId = catalogue.Text("sfx");
    effects.index = 3;
    effects.objType = 3;
    effects.modelSlots = kSampleBoltSfx + 1;
    effects.models.push_back(catalogue.Model(10, "touch"));
    effects.models.push_back(catalogue.Model(kSampleLightningModel, "lightning"));
    SpriteDatModel arrow = catalogue.Model(kSampleArrowSfx, "arrow", false, 6);
    arrow.motions.push_back(catalogue.Motion(5, "fly"));
    effects.models.push_back(arrow);
    SpriteDatModel bolt = catalogue.Model(kSampleBoltSfx, "bolt", false, 6);
    bolt.motions.push_back(catalogue.Motion(5, "strike"));
    effects.models.push_back(bolt);
    catalogue.types.push_back(effects);
    // The gates: controls (object type 1) of their own category, 7, such as the portals; model 1
    // "portal" has no sheet.
    catalogue.typeSlots = 8;
    SpriteDatType gates;
    gates.nameId = catalogue.Text("gate");
    gates.index = 7;
    gates.objType = 1;
    gates.modelSlots = 2;
    gates.models.push_back(catalogue.Model(1, "portal"));
    catalogue.types.push_back(gates);
    return catalogue;
}

std::string SampleMoverTable() {
    std::vector<SheetEntry> sheet;
    std::vector<MoverRecord> records;
    uint32_t last = 0;
    for (const SampleMover& m : SampleMovers()) {
        const uint32_t nameId = 2u * m.index - 1, descId = 2u * m.index;
        sheet.push_back({0xFF, nameId, m.name});
        sheet.push_back({0xFF, descId, "the sample's " + m.model});
        MoverRecord record;
        record.prop.index = m.index;
        record.prop.level = m.grade > 0 ? 5 * m.grade : 1;
        record.prop.moveSpeed = 100;
        record.prop.attackSpeed = 100;
        record.prop.monsterRank = static_cast<unsigned char>(m.grade);
        // Monsters may be selected, picked and attacked (kind 0 and handling type 0 may not, nor a
        // monster of the player's race); players are handled too (picked, and fought where the rules
        // allow it); NPCs keep 0, the server's record of each giving its own handling.
        if (m.grade > 0) record.prop.moverKind = 1, record.prop.handlingType = 1, record.prop.race = 3;
        if (m.look == SampleLook::PlayerMale || m.look == SampleLook::PlayerFemale) record.prop.handlingType = 1;
        record.prop.sex = m.look == SampleLook::PlayerFemale ? 1 : 0;
        record.ids.name = nameId;
        record.ids.desc = descId;
        records.push_back(record);
        last = std::max<uint32_t>(last, m.index);
    }
    // The map window's monsters and the collection book's, of their own levels (their models are the
    // book's monsters').
    for (const auto& [index, level, name] : {std::tuple<uint32_t, int, const char*>{kSampleMapOgre, 30, "Ogre"},
                                             {kSampleMapBat, 12, "Bat"},
                                             {kSampleCollectionMonster, 3, "Meadow Slime"}}) {
        sheet.push_back({0xFF, 2u * index - 1, name});
        MoverRecord record;
        record.prop.index = index;
        record.prop.level = level;
        record.prop.moverKind = 1, record.prop.handlingType = 1, record.prop.race = 3;
        record.ids.name = 2u * index - 1;
        records.push_back(record);
        last = std::max(last, index);
    }
    return BuildMoverFile(sheet, records, last + 1);
}

std::map<std::string, std::string> SampleMoverFiles(int items) {
    std::map<std::string, std::string> files;
    for (const SampleMover& m : BookMonsters())
        for (const auto& [motion, name] : {std::pair{0, "stand"}, {1, "walk"}, {2, "dead"}, {3, "attack"}})
            files["sprite/mover_" + m.model + "_" + name + ".bin"] = MotionPack(m, motion);
    for (const SampleMover& m : SampleMovers()) {
        files["sprite/mover_" + m.model + "_stand.bin"] = MotionPack(m, 0);
        files["sprite/mover_" + m.model + "_walk.bin"] = MotionPack(m, 1);
        files["sprite/mover_" + m.model + "_dead.bin"] = MotionPack(m, 2);
        files["sprite/mover_" + m.model + "_attack.bin"] = MotionPack(m, 3);
        // An after-image loads the mover's look with its promotion's parts (0 before the first): the
        // model name with its last two letters turned to "00".
        const std::string parts = m.model.substr(0, m.model.size() >= 2 ? m.model.size() - 2 : 0) + "00";
        if (parts != m.model)
            for (const auto& [motion, name] : {std::pair{0, "stand"}, {1, "walk"}, {2, "dead"}})
                files["sprite/mover_" + parts + "_" + name + ".bin"] = MotionPack(m, motion);
        // A player's look comes in its promotion's variant: "00" before the second promotion, "01"
        // after it (the same sheets here).
        if (m.model.size() > 2 && m.model.compare(m.model.size() - 2, 2, "00") == 0) {
            const std::string promoted = m.model.substr(0, m.model.size() - 2) + "01";
            for (const char* motion : {"_stand.bin", "_walk.bin", "_dead.bin", "_attack.bin"})
                files["sprite/mover_" + promoted + motion] = files["sprite/mover_" + m.model + motion];
        }
    }
    for (int i = 1; i <= items; ++i) files["sprite/item_drop" + std::to_string(i) + ".bin"] = ItemPack(i);
    files["sprite/sfx_arrow_fly.bin"] = ArrowPack();
    files["sprite/sfx_bolt_strike.bin"] = BoltPack();
    files["sprite/sfx_lightning.bin"] = LightningPack();
    files["interface/sprite/ui_movericon.bin"] = IconPack();
    files["interface/shadow/char_shadow_image.png"] = Picture(40, 16, [](Canvas& c) {
        c.Ellipse(20, 8, 19, 7, Rgb{0, 0, 0});
    });
    // The coin a dying monster's gold scatters.
    files["interface/icon_coin_drop.png"] = Picture(12, 12, [](Canvas& c) {
        c.Ellipse(6, 6, 5, 5, Rgb{240, 190, 40});
    });
    files["interface/progress_bar/first_strike_hp_back.png"] = Picture(62, 8, [](Canvas& c) {
        c.Rect(0, 0, 62, 8, Rgb{20, 20, 20});
    });
    files["interface/progress_bar/first_strike_hp_prgs.png"] = Picture(60, 6, [](Canvas& c) {
        c.Rect(0, 0, 60, 6, Rgb{220, 40, 40});
    });
    files["interface/ui_guide_arrow_03_south.png"] = Picture(20, 20, [](Canvas& c) {
        for (int j = 0; j < 14; ++j) c.Rect(j / 2 + 1, j, 18 - j, 1, Rgb{250, 230, 60});
    });
    return files;
}

} // namespace umbtest
