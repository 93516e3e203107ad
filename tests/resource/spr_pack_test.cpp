/*
 * Builds sprite packs byte by byte from an SprPackSpec, writes them into a temporary directory and
 * loads them through CSprPack to check what arrives. Damage to frames or sections must refuse the
 * pack, while a damaged image must leave the frames usable without a texture. The fixture sets up
 * the resource paths and the static state of CSprPack around each test, and results are also read
 * from the shared log, which has to be cleared before a message can count as new. Packs loaded
 * with false as the second argument stay out of the cache and are released by the test that loaded
 * them.
 */
#include "resource/SprPack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/sprite.h"
#include "resource/Scanner.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"

using umbtest::SprFrameSpec;
using umbtest::SprPackSpec;
using umbtest::SprSectionSpec;

namespace {

// Cached packs and remembered failures live in static state, so the fixture builds that state up
// and takes it down around each test. Otherwise a file name used twice could be answered from an
// earlier test.
class SprPackTest : public ::testing::Test {
protected:
    // The same directory is given to both path systems: Load is called with full paths from
    // MakePathWithDir, LoadAsset with names relative to the resource root.
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
        CSprPack::StaticConstructor();
        plat::core::Log::clear();
    }
    void TearDown() override {
        // The order matters: the loading thread ends first, so that it is not at work while the
        // pack state and then the file access are taken down.
        CSprPack::DeleteLoadThread();
        CSprPack::StaticDestructor();
        plat::files::FileUtils::destroyInstance();
    }
    // Writes the pack under sprite/ and gives its full path.
    std::string Write(const std::string& name, const std::string& bytes) {
        m_dir.write("sprite/" + name, bytes);
        return MakePathWithDir("sprite", name);
    }
    // Looks through everything logged since the last clear, so a loop over cases must clear the
    // log in each round or an earlier message would match.
    static bool Logged(const std::string& text) { return plat::core::Log::contains("QUORINHALLS", text); }

    // As a member it is created before SetUp and removed after TearDown, so the files exist as
    // long as packs can be loading.
    umbtest::TempDir m_dir;
};

// Three frames over a 32 x 32 sheet: frame 2 shares frame 0's region; two sections.
SprPackSpec ThreeFrames(uint8_t version) {
    SprPackSpec spec;
    spec.version = version;
    // 0 differs from the default of 1, which makes it visible whether a version reads this field
    // at all.
    spec.blend = 0;
    spec.frameRate = 20;
    spec.packA = 7;
    spec.packB = 9;
    spec.autoPlay = 0;
    // The numbers after the name are frame count, first frame and play mode: "idle" covers frames
    // 0 and 1, "walk" covers frame 2.
    spec.sections = {{"idle", 2, 0, 3}, {"walk", 1, 2, 1}};
    SprFrameSpec a;
    a.centerX = 4;
    a.centerY = 12;
    a.posX = 10, a.posY = -20, a.posZ = 30;
    a.left = -5, a.top = -6, a.right = 7, a.bottom = 8;
    a.height = 90;
    a.blend = 1;
    a.reserved = 33;
    a.earthquake = 5;
    a.flags = CSprite::FLAG_ACTION | CSprite::FLAG_FLIP | CSprite::FLAG_FLAG5;
    // In order: rotated, width, height, x, y and flags. Width and height differ, so swapped sides
    // would be noticed.
    a.region = {true, 16, 8, 2, 4, 0x85};
    SprFrameSpec b;
    b.flags = CSprite::FLAG_COLLISION | CSprite::FLAG_LOOPSTART | CSprite::FLAG_SKEWSHADOW;
    b.region = {false, 10, 10, 16, 16, 0};
    SprFrameSpec c;
    // A frame that refers to an earlier one must carry no region record of its own; both settings
    // belong together.
    c.reference = 0;
    c.hasRegion = false;
    spec.frames = {a, b, c};
    spec.image = umbtest::SheetPng(32, 32);
    return spec;
}

TEST_F(SprPackTest, ReadsEveryVersionWithItsFieldsFramesAndSections) {
    // 7 is above the highest version and reads as 0.
    for (int version : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(version);
        // The version whose rules apply. The checks below use it because the file with 7 must
        // behave like version 0 in every field.
        const int v = version > 4 ? 0 : version;
        CSprPack* pack = CSprPack::Load(Write("v" + std::to_string(version) + ".bin",
                                              umbtest::BuildSprPack(ThreeFrames(static_cast<uint8_t>(version))))
                                            .c_str(),
                                        false, false);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->GetFrameCount(), 3);
        EXPECT_EQ(pack->m_nFrameRate, 20);
        EXPECT_EQ(pack->m_byBlend, v >= 2 ? 0 : 1); // the default stays below version 2
        EXPECT_EQ(pack->m_byPackA, 7);
        EXPECT_EQ(pack->m_byPackB, 9);
        EXPECT_EQ(pack->m_byAutoPlay, 0);
        ASSERT_EQ(pack->GetSectionSize(), 2);
        EXPECT_EQ(pack->GetSectionBegin(0), 0);
        EXPECT_EQ(pack->GetFrameSize(0), 2);
        EXPECT_EQ(pack->GetSection(0)->byPlayMode, 3);
        EXPECT_EQ(pack->GetSectionBegin(1), 2);
        EXPECT_EQ(pack->GetSectionEnd(1), 3);
        EXPECT_EQ(pack->IdxToSection(1), 0);
        EXPECT_EQ(pack->IdxToSection(2), 1);

        const CSprite* a = pack->GetAt(0);
        EXPECT_EQ(a->m_fPosX, 10);
        EXPECT_EQ(a->m_fPosY, -20);
        EXPECT_EQ(a->m_fPosZ, 30);
        EXPECT_EQ(a->m_rect, (CTRect<tagRECTI, int>(-5, -6, 7, 8)));
        EXPECT_EQ(a->m_wHeight, 90);
        EXPECT_EQ(a->m_byBlend, 1);
        EXPECT_EQ(a->m_byReserved, 33);
        EXPECT_EQ(a->m_byEarthquake, 5);
        EXPECT_EQ(a->m_byFlags, CSprite::FLAG_ACTION | CSprite::FLAG_FLIP | CSprite::FLAG_FLAG5);
        EXPECT_EQ(pack->GetAt(1)->m_byFlags,
                  CSprite::FLAG_COLLISION | CSprite::FLAG_LOOPSTART | CSprite::FLAG_SKEWSHADOW);
        EXPECT_TRUE(pack->GetAt(1)->IsCollision());

        const COrgSpr* region = a->GetOrgSpr();
        EXPECT_EQ(region->IsRotated(), v >= 4); // the rotated byte exists from version 4 on
        // The region flags are read from version 2 on. The mask leaves out the top bit, so 0x85 is
        // compared as 0x05, and older versions give 0.
        EXPECT_EQ(region->m_byFlags & 0x7F, v >= 2 ? 0x05 : 0);
        EXPECT_EQ(a->GetTextureRect().origin.x, 2);
        EXPECT_EQ(a->GetTextureRect().size.height, 8);
        // Sharing means the same region object and not an equal copy, hence the pointer
        // comparison. Frames 0 and 2 hold it, which makes the count 2.
        EXPECT_EQ(pack->GetAt(2)->GetOrgSpr(), region);
        EXPECT_EQ(region->m_nShareCount, 2u);
        EXPECT_EQ(pack->GetSection(1)->byActionCount, 0);
        EXPECT_EQ(pack->GetSection(0)->byActionCount, 1);
        // Section 0 gets its marks from the frame flags: frame 0 carries the action flag and frame
        // 1 the loop start. Frame 2 has no flags, so section 1 counts no action.
        EXPECT_EQ(pack->GetSection(0)->byLoopStart, 1);

        ASSERT_TRUE(pack->IsLoadedTexture());
        EXPECT_EQ(pack->GetTexture()->getPixelsWide(), 32);
        EXPECT_EQ(pack->GetTexture()->getPixelFormat(), plat::gfx::PixelFormat::RGBA8888);
        // The pack is not in the cache, so this gives up the reference that Load handed over.
        pack->release();
    }
}

TEST_F(SprPackTest, AnchorFromCentreAndRegionAlsoWhenRotated) {
    struct Case {
        bool rotated;
        int width, height, cx, cy;
        float anchorX, anchorY;
        int centerX, centerY;
    };
    // Upright, the anchor is 10 / 100 = 0.1 and 1 - 30 / 40 = 0.25, since y is counted from the
    // other side. Rotated, the axes change places: 1 - 30 / 100 = 0.7 and 1 - 10 / 40 = 0.75. The
    // centre read back is then (1 - 0.7) * 100 = 30 and 0.75 * 40 = 30.
    const Case cases[] = {
        {true, 100, 40, 10, 30, 0.7f, 0.75f, 30, 30},
        {false, 100, 40, 10, 30, 0.1f, 0.25f, 10, 30},
        {false, 0, 0, 3, 3, 0.0f, 1.0f, 0, 0}, // a zero-sized region divides by nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotated);
        SprPackSpec spec;
        spec.sections = {{"s", 1, 0, 0}};
        SprFrameSpec frame;
        frame.centerX = static_cast<int16_t>(c.cx);
        frame.centerY = static_cast<int16_t>(c.cy);
        frame.region = {c.rotated, c.width, c.height, 0, 0, 0};
        spec.frames = {frame};
        // The sheet is smaller than the 100 x 40 regions, and the pack must load all the same:
        // regions are not refused for reaching past the actual image.
        spec.image = umbtest::SheetPng(4, 4);
        CSprPack* pack = CSprPack::Load(Write("anchor.bin", umbtest::BuildSprPack(spec)).c_str(), false, false);
        ASSERT_NE(pack, nullptr);
        EXPECT_FLOAT_EQ(pack->GetAt(0)->GetAnchor().x, c.anchorX);
        EXPECT_FLOAT_EQ(pack->GetAt(0)->GetAnchor().y, c.anchorY);
        EXPECT_EQ(pack->GetAt(0)->GetCenter(), CPoint2(c.centerX, c.centerY));
        pack->release();
    }
}

TEST_F(SprPackTest, SectionMarksKeepFourActionPointsAndTheLastLoopStart) {
    SprPackSpec spec = umbtest::GridSprPack(6, 1, 64);
    // Five action frames, one more than a section can hold; frame 4 must be left out and not
    // written behind the array.
    for (int i = 0; i < 5; ++i) spec.frames[static_cast<size_t>(i)].flags = CSprite::FLAG_ACTION;
    spec.frames[1].flags |= CSprite::FLAG_LOOPSTART;
    // Loop starts are set on frames 1 and 4, so the result 4 shows that a later one replaces an
    // earlier one. The |= keeps the action flag set above.
    spec.frames[4].flags |= CSprite::FLAG_LOOPSTART;
    CSprPack* pack = CSprPack::Load(Write("marks.bin", umbtest::BuildSprPack(spec)).c_str(), false, false);
    ASSERT_NE(pack, nullptr);
    const SprSection* section = pack->GetSection(0);
    // Must hold before the next line, which reads four entries of the array.
    ASSERT_EQ(section->byActionCount, 4);
    EXPECT_EQ(std::vector<int>(section->abyAction, section->abyAction + 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(section->byLoopStart, 4);
    pack->release();
}

TEST_F(SprPackTest, FirstSectionWithoutFramesBecomesOneSectionOfAll) {
    SprPackSpec spec = umbtest::GridSprPack(5, 1, 64);
    // Section "b" is valid by itself, yet an empty first section discards the whole table: one
    // section from 0 with all 5 frames replaces both.
    spec.sections = {{"a", 0, 0, 2}, {"b", 3, 1, 2}};
    CSprPack* pack = CSprPack::Load(Write("empty_first.bin", umbtest::BuildSprPack(spec)).c_str(), false, false);
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->GetSectionSize(), 1);
    EXPECT_EQ(pack->GetSectionBegin(0), 0);
    EXPECT_EQ(pack->GetFrameSize(0), 5);
    pack->release();
}

TEST_F(SprPackTest, SectionLayoutOperations) {
    CSprPack* pack = new CSprPack(8);
    // The frames are added directly, without a file, because the section functions need just their
    // number.
    pack->m_vFrames.resize(10);
    EXPECT_FALSE(pack->SetSectionNum(3, 0));
    // 10 frames over 3 sections give 10 / 3 = 3 each, and the last takes the remainder: 3 + 3 + 4.
    const std::vector<std::pair<int, int>> even = {{0, 3}, {3, 3}, {6, 4}};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ((std::pair<int, int>(pack->GetSectionBegin(s), pack->GetFrameSize(s))), even[static_cast<size_t>(s)]);
    }
    EXPECT_EQ(pack->IdxToSection(9), 2);
    // Now 10 / 5 = 2 frames for each section. Section 1 therefore begins at 2, which is the start
    // kept when it grows below.
    EXPECT_TRUE(pack->SetSectionNum(5, 1));

    // Growing section 1 to 8 frames: it is cut at the last frame, and the later ones are the last frame
    // alone.
    pack->SetFrameSize(1, 8);
    const std::vector<std::pair<int, int>> grown = {{0, 2}, {2, 8}, {9, 1}, {9, 1}, {9, 1}};
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ((std::pair<int, int>(pack->GetSectionBegin(s), pack->GetFrameSize(s))),
                  grown[static_cast<size_t>(s)]);
    }
    // Out of range, GetSection and GetCheckAt give null, but GetSectionBegin and IdxToSection
    // answer 0. A caller can't tell that 0 from a real first section.
    EXPECT_EQ(pack->GetSection(5), nullptr);
    EXPECT_EQ(pack->GetSectionBegin(-1), 0);
    EXPECT_EQ(pack->IdxToSection(10), 0);
    EXPECT_EQ(pack->GetCheckAt(10), nullptr);
    EXPECT_EQ(pack->GetCheckAt(-1), nullptr);
    EXPECT_EQ(pack->GetCheckAt(9), pack->GetAt(9));
    EXPECT_FLOAT_EQ(pack->GetFramePer(0.5f), 8.0f);
    pack->release();
}

// Damage the frames or sections would need reading past what they describe.
TEST_F(SprPackTest, RefusesOutOfRangeReferencesAndTruncatedFiles) {
    struct Case {
        const char* name;
        // Changes the description before the bytes are built. The lambdas capture nothing, so they
        // fit a plain function pointer.
        void (*damage)(SprPackSpec&);
        size_t cut; // bytes cut off before the image block, 0 = none
        const char* log;
    };
    // A reference must point to an earlier frame, so frame 0 can't share at all. Sections are
    // checked by their end: start 2 plus 2 frames is 4 of 3, and start 200 plus 1 frame is 201.
    const Case cases[] = {
        {"reference to a later frame", [](SprPackSpec& s) { s.frames[1].reference = 2, s.frames[1].hasRegion = false; },
         0, "frame 1 shares the region of frame 2"},
        {"reference to itself", [](SprPackSpec& s) { s.frames[1].reference = 1, s.frames[1].hasRegion = false; }, 0,
         "frame 1 shares the region of frame 1"},
        {"own region missing", [](SprPackSpec& s) { s.frames[1].hasRegion = false; }, 0, "carries none"},
        {"shared frame with a region", [](SprPackSpec& s) { s.frames[2].hasRegion = true; }, 0,
         "frame 2 shares the region of frame 0 (region record follows: 1)"},
        {"first frame shares", [](SprPackSpec& s) { s.frames[0].reference = 0, s.frames[0].hasRegion = false; }, 0,
         "frame 0 shares"},
        {"section past the frames", [](SprPackSpec& s) { s.sections[1].frameCount = 2; }, 0,
         "section 1 covers frames up to 4 of 3"},
        {"section starting past the frames", [](SprPackSpec& s) { s.sections[1].firstFrame = 200; }, 0,
         "section 1 covers frames up to 201"},
        {"negative region size", [](SprPackSpec& s) { s.frames[1].region.width = -4; }, 0, "out of range"},
        {"region past any sheet", [](SprPackSpec& s) { s.frames[1].region.x = 0x7F7F7F7F; }, 0, "out of range"},
        {"cut inside the frames", [](SprPackSpec&) {}, 1, "ends inside its frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::core::Log::clear();
        SprPackSpec spec = ThreeFrames(4);
        c.damage(spec);
        // Without an image the refusal can't come from the image block, so frames and sections
        // alone decide.
        spec.image.clear();
        std::string bytes = umbtest::BuildSprPack(spec);
        // The image block starts where the frames end, so one byte less takes away the last byte
        // of the frame data.
        if (c.cut) bytes.resize(umbtest::BuildSprPackLayout(spec).imageBlockAt - c.cut);
        const std::string path = Write(std::string(c.name) + ".bin", bytes);
        // Loaded with the cache on, so that the lookup at the end of the round can show that no
        // half-read pack stayed there.
        EXPECT_EQ(CSprPack::Load(path.c_str(), true, false), nullptr);
        EXPECT_TRUE(Logged("CSprPack: " + path + ": ")) << path;
        EXPECT_TRUE(Logged(c.log));
        EXPECT_EQ(CSprPack::FindSprPack(GetFileNameWithoutResourcePath(path)), nullptr);
    }
    // A negative frame count, at its own place after the header and sections.
    umbtest::SprPackLayout layout = umbtest::BuildSprPackLayout(ThreeFrames(4));
    // Two bytes of 0xFF are -1 as a signed 16-bit count. It must be refused before it is used as a
    // size.
    layout.bytes[layout.frameCountAt] = '\xFF', layout.bytes[layout.frameCountAt + 1] = '\xFF';
    EXPECT_EQ(CSprPack::Load(Write("negative.bin", layout.bytes).c_str(), false, false), nullptr);
    EXPECT_TRUE(Logged("negative frame count"));
}

TEST_F(SprPackTest, BrokenImageBlockKeepsTheFramesWithoutATexture) {
    struct Case {
        const char* name;
        void (*damage)(umbtest::SprPackLayout&);
        const char* log;
    };
    // The first two cases damage the four length bytes: one claims far more than the file holds,
    // the other gives zero, too little even for the format byte. The third breaks the PNG
    // signature, and the last cuts the file where the block would begin.
    const Case cases[] = {
        {"length past the file", [](umbtest::SprPackLayout& l) { l.bytes[l.imageBlockAt + 2] = 0x7F; }, "runs past"},
        {"length without format byte", [](umbtest::SprPackLayout& l) { l.bytes.replace(l.imageBlockAt, 4, 4, '\0'); },
         "format byte"},
        {"undecodable", [](umbtest::SprPackLayout& l) { l.bytes[l.imageAt + 1] = 'X'; }, "does not decode"},
        {"no block", [](umbtest::SprPackLayout& l) { l.bytes.resize(l.imageBlockAt); }, "no image block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::core::Log::clear();
        umbtest::SprPackLayout layout = umbtest::BuildSprPackLayout(ThreeFrames(4));
        c.damage(layout);
        CSprPack* pack = CSprPack::Load(Write(std::string(c.name) + ".bin", layout.bytes).c_str(), false, false);
        // In contrast to damaged frames, a pack must come back here; callers therefore have to
        // expect GetTexture to be null on a loaded pack.
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->GetFrameCount(), 3);
        EXPECT_EQ(pack->GetTexture(), nullptr);
        EXPECT_FALSE(pack->IsLoadedTexture());
        EXPECT_TRUE(Logged(c.log));
        pack->release();
    }
}

TEST_F(SprPackTest, CacheSharesPacksAndFailuresAreNotRetried) {
    const std::string path = Write("hero.bin", umbtest::BuildSprPack(ThreeFrames(4)));
    CSprPack* first = CSprPack::Load(path.c_str(), true, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "sprite/hero.bin");
    EXPECT_EQ(CSprPack::Load(path.c_str(), true, false), first);
    EXPECT_EQ(CSprPack::FindSprPack("sprite/hero.bin"), first);
    // With the cache off, the same file gives a second object, although the first is still cached
    // under that name. The test releases this one itself and leaves the cached one to the cache.
    CSprPack* uncached = CSprPack::Load(path.c_str(), false, false);
    ASSERT_NE(uncached, nullptr);
    EXPECT_NE(uncached, first);
    uncached->release();

    const std::string missing = MakePathWithDir("sprite", "later.bin");
    EXPECT_EQ(CSprPack::Load(missing.c_str(), true, false), nullptr);
    // The file exists now, but the failed load is remembered by name, so the next Load still gives
    // null.
    Write("later.bin", umbtest::BuildSprPack(ThreeFrames(4)));
    EXPECT_EQ(CSprPack::Load(missing.c_str(), true, false), nullptr);

    CSprPack* custom = new CSprPack(8);
    // A name that is taken is refused and the cached pack stays. The refused pack is still the
    // caller's, which is why it can be added under another name below.
    EXPECT_FALSE(CSprPack::AddCustomSprPack("sprite/hero.bin", custom));
    EXPECT_EQ(CSprPack::FindSprPack("sprite/hero.bin"), first);
    EXPECT_TRUE(CSprPack::AddCustomSprPack("custom", custom));
    EXPECT_EQ(CSprPack::FindSprPack("custom"), custom);
}

TEST_F(SprPackTest, ReleaseDropsOnlyPacksNobodyElseHolds) {
    for (const char* name : {"a.bin", "b.bin", "c.bin"}) Write(name, umbtest::BuildSprPack(ThreeFrames(2)));
    CSprPack* held = CSprPack::Load(MakePathWithDir("sprite", "a.bin").c_str(), true, false);
    // A second reference beside the one of the cache; it is what protects this pack in both
    // clean-ups.
    held->retain();
    CSprPack::Load(MakePathWithDir("sprite", "b.bin").c_str(), true, false);
    CSprPack::Load(MakePathWithDir("sprite", "c.bin").c_str(), true, false);

    // Each pack shows one outcome: "a" stays because it is held, "b" goes, and "c" stays because
    // it is on the list. The next clean-up has no list, so "c" goes too.
    CSprPack::ReleaseAllSprPackWithoutExcludeVector({"sprite/c.bin"});
    EXPECT_EQ(CSprPack::FindSprPack("sprite/a.bin"), held);
    EXPECT_EQ(CSprPack::FindSprPack("sprite/b.bin"), nullptr);
    EXPECT_NE(CSprPack::FindSprPack("sprite/c.bin"), nullptr);
    CSprPack::ReleaseUnusedSprPack();
    EXPECT_EQ(CSprPack::FindSprPack("sprite/c.bin"), nullptr);
    EXPECT_EQ(CSprPack::FindSprPack("sprite/a.bin"), held);
    // Giving up the reference does not empty the cache; the pack leaves it with the next clean-up.
    // After that the test looks it up by name and no longer uses the pointer.
    held->release();
    CSprPack::ReleaseUnusedSprPack();
    EXPECT_EQ(CSprPack::FindSprPack("sprite/a.bin"), nullptr);
}

TEST_F(SprPackTest, InfoFileAppliesToFrameZero) {
    CSprPack* pack = CSprPack::Load(Write("model.bin", umbtest::BuildSprPack(ThreeFrames(4))).c_str(), false, false);
    ASSERT_NE(pack, nullptr);
    // The comment line and the unknown key stand between valid entries, so the values after them
    // prove that both are passed over.
    m_dir.write("sprite/model.info", "// frame description\nduration 1.5\nrect -10 -20 30 40\nunknown 7\nsize 64 48\n"
                                     "anchor 0.25 0.75\nheight 120\n");
    EXPECT_TRUE(pack->LoadInfoFile(MakePathWithDir("sprite", "model.info").c_str()));
    EXPECT_FLOAT_EQ(pack->m_fDuration, 1.5f);
    const CSprite* frame = pack->GetAt(0);
    EXPECT_EQ(frame->m_rect, (CTRect<tagRECTI, int>(-10, -20, 30, 40)));
    EXPECT_EQ(frame->GetOrgSpr()->m_nWidth, 64);
    EXPECT_EQ(frame->GetOrgSpr()->m_nHeight, 48);
    EXPECT_FLOAT_EQ(frame->GetAnchor().x, 0.25f);
    EXPECT_FLOAT_EQ(frame->GetAnchor().y, 0.75f);
    EXPECT_EQ(frame->m_wHeight, 120);
    EXPECT_FALSE(pack->LoadInfoFile(MakePathWithDir("sprite", "none.info").c_str()));

    // A pack without frames takes the duration and nothing else.
    CSprPack* empty = new CSprPack(8);
    // "size" comes before "duration" on purpose: with no frame to take it, its values must still
    // be read past. LoadInfo reports success even so.
    char text[] = "size 4 4 duration 2 anchor 1 1";
    CScanner scanner(text, false);
    EXPECT_TRUE(empty->LoadInfo(scanner));
    EXPECT_FLOAT_EQ(empty->m_fDuration, 2.0f);
    empty->release();

    // Values past any sheet: a size out of range is not applied, an absurd anchor gives a bounded centre.
    char wild[] = "size 70000 4 anchor 1e30 -1e30";
    CScanner wildScanner(wild, false);
    EXPECT_TRUE(pack->LoadInfo(wildScanner));
    EXPECT_EQ(frame->GetOrgSpr()->m_nWidth, 64);
    EXPECT_EQ(frame->GetCenter(), CPoint2(INT32_MIN, INT32_MIN)); // frame 0 is rotated
    pack->release();
}

TEST_F(SprPackTest, AssetPackDecodesAtOnceInTheAskedFormat) {
    plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
    m_dir.write("anim/intro.bin", umbtest::BuildSprPack(ThreeFrames(4)));
    for (bool rgba4444 : {false, true}) {
        SCOPED_TRACE(rgba4444);
        CSprPack* pack = CSprPack::LoadAsset("anim/intro.bin", rgba4444);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->GetName(), "anim/intro.bin");
        // The texture is checked right after the call, with no waiting or further loading step in
        // between.
        ASSERT_TRUE(pack->IsLoadedTexture());
        EXPECT_EQ(pack->GetTexture()->getPixelFormat(),
                  rgba4444 ? plat::gfx::PixelFormat::RGBA4444 : plat::gfx::PixelFormat::RGBA8888);
        // Asset packs do not enter the cache, so each call gives a pack that the caller has to
        // release.
        EXPECT_EQ(CSprPack::FindSprPack("anim/intro.bin"), nullptr);
        pack->release();
    }
    EXPECT_EQ(CSprPack::LoadAsset("anim/missing.bin", false), nullptr);
}

TEST_F(SprPackTest, FrameSpriteTakesSheetRectangleAndAnchor) {
    // Version 2 has no rotated byte, so the frames are upright and the rectangle can be compared
    // without swapped sides.
    CSprPack* pack = CSprPack::Load(Write("draw.bin", umbtest::BuildSprPack(ThreeFrames(2))).c_str(), false, false);
    ASSERT_NE(pack, nullptr);
    plat::scene::Sprite* sprite = nullptr;
    // The first call finds a null pointer and creates the sprite. The later calls return false and
    // leave the pointer as it is, for another frame as well as for index 3, one past the last.
    EXPECT_TRUE(pack->UpdateFrameSprite(1, &sprite));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), pack->GetTexture());
    EXPECT_EQ(sprite->getTextureRect().origin.x, 16);
    EXPECT_EQ(sprite->getTextureRect().size.width, 10);
    // On a region 10 wide, 0.8 means a centre 8 pixels from the left.
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.8f);
    plat::scene::Sprite* kept = sprite;
    EXPECT_FALSE(pack->UpdateFrameSprite(0, &sprite));
    EXPECT_EQ(sprite, kept);
    EXPECT_FALSE(pack->UpdateFrameSprite(3, &sprite));
    // The test does not release the sprite itself. The pool is emptied while the pack still
    // exists, so pooled objects go before the sheet they draw from.
    plat::core::PoolManager::drain();
    pack->release();
}

TEST(SprPackBlend, BlendTableAndOutOfRangeBytes) {
    EXPECT_EQ(CSprite::blendFunc[0], plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(CSprite::blendFunc[1], plat::scene::BlendFunc::ADDITIVE);
    EXPECT_EQ(CSprite::blendFunc[2], (plat::scene::BlendFunc{plat::scene::kBlendOne, plat::scene::kBlendOne}));
    CSprite frame;
    // 9 lies outside the table, and the lookup must fall back to entry 0 instead of reading behind
    // it.
    frame.m_byBlend = 9;
    EXPECT_EQ(frame.GetBlendFunc(), CSprite::blendFunc[0]);
}

// A region shared by more frames than a byte counts stays alive until its last frame goes.
TEST_F(SprPackTest, RegionSharedByManyFramesLivesAsLongAsTheyDo) {
    // 300 is above 255, so a count kept in one byte would wrap to 300 - 256 = 44 and free the
    // region while 256 frames still point to it.
    SprPackSpec spec = umbtest::GridSprPack(300, 1, 64);
    // Starts at 1 because frame 0 has to keep its own region record for the others to refer to.
    for (size_t i = 1; i < spec.frames.size(); ++i) {
        spec.frames[i].reference = 0;
        spec.frames[i].hasRegion = false;
    }
    CSprPack* pack = CSprPack::Load(Write("shared.bin", umbtest::BuildSprPack(spec)).c_str(), false, false);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->GetAt(299)->GetOrgSpr()->m_nShareCount, 300u);
    EXPECT_EQ(pack->GetAt(299)->GetOrgSpr()->m_nWidth, 16);
    // All 300 frames give up the region here, and it must be freed once, with the last of them.
    pack->release();
}

} // namespace
