#include "render/AniSpritePack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/texture2d.h"
#include "platform/scene/blend.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "resource/SprPack.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"

namespace {

using plat::scene::BlendFunc;
using plat::scene::DrawCommand;

// Packs play at 8 frames a second and frames last 1/8 s: one frame step per host frame, exactly.
constexpr float kFrame = 0.125f;

// Animated nodes in a host-run scene over packs written to the resource folder.
class AniSpritePackTest : public SpritePackSceneTest {
protected:
    // `frames` frames in one section of the play mode, each its own 16 x 16 region of a 64 x 64 sheet
    // (frame i at x = 16 i on the first row).
    std::string WritePack(const std::string& name, int frames, uint8_t playMode, uint8_t firstBlend = 0) {
        umbtest::SprPackSpec layout = umbtest::GridSprPack(frames, 1, 64);
        layout.frameRate = 8;
        layout.sections[0].playMode = playMode;
        layout.frames[0].blend = firstBlend;
        return Write(name, layout);
    }
    std::string Write(const std::string& name, const umbtest::SprPackSpec& layout) {
        dir.write("sprite/" + name, umbtest::BuildSprPack(layout));
        return dir.file("sprite/" + name);
    }

    std::string TreeLineOf(const std::string& name) const {
        const std::string tree = host.inspector().treeText();
        const size_t at = tree.find("\"" + name + "\"");
        if (at == std::string::npos) return {};
        const size_t begin = tree.rfind('\n', at) + 1;
        return tree.substr(begin, tree.find('\n', at) - begin);
    }
    bool InScene(const std::string& name) const { return !host.inspector().findByName(name).empty(); }
    bool Scheduled(const std::string& name) const {
        const auto lines = host.inspector().schedules();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find("\"" + name + "\"") != std::string::npos; });
    }
    // The draw-list command of the node in the last frame, or null.
    static const DrawCommand* DrawnCommandOf(const plat::scene::Node* node) {
        for (const auto& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
            if (c.node == node) return &c;
        return nullptr;
    }
};

struct EndRecord {
    std::vector<void*> userData;
    std::vector<CAniSpritePack*> nodes;
    bool hadParent = false;
    int frame = 0; // the host frame in which the handler ran
};

// A one-shot section of four frames ends in the fourth update. However the end is reached and
// whatever the end handler does, the handler runs once with its user data, before the node is
// removed, and the node is freed once nothing holds it (the reference it keeps for its end goes
// exactly once).
TEST_F(AniSpritePackTest, OneShotEndRunsTheHandlerThenRemovesOrStops) {
    enum class Handler { Nothing, ClearsScheduler, RemovesNode };
    struct Case {
        const char* label;
        bool scheduler;
        bool stopAtEnd;
        Handler handler;
        bool staysInScene;
    };
    const Case cases[] = {
        {"self-scheduled: removed", true, false, Handler::Nothing, false},
        {"self-scheduled, stop at end: stays", true, true, Handler::Nothing, true},
        {"scheduler turned off in the handler", true, false, Handler::ClearsScheduler, false},
        {"self-scheduled, the handler removes the node", true, false, Handler::RemovesNode, false},
        {"driven by its owner, the handler removes the node", false, false, Handler::RemovesNode, false},
        {"driven by its owner: never removes itself", false, false, Handler::Nothing, true},
    };
    const std::string path = WritePack("once.bin", 4, 5);
    ASSERT_NE(CSprPack::Load(path.c_str(), true, true), nullptr); // cached before counting
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const int64_t liveBefore = plat::core::Ref::liveCount();
        CAniSpritePack* node = CAniSpritePack::CreateWithFileName(path, 0, false, c.scheduler, true);
        ASSERT_NE(node, nullptr);
        node->setName("once");
        node->SetEndWithStopFrame(c.stopAtEnd);
        EndRecord record;
        int frame = 0;
        node->SetEndHandler(&record, [&](void* data, CAniSpritePack* ended) {
            auto* r = static_cast<EndRecord*>(data);
            r->userData.push_back(data);
            r->nodes.push_back(ended);
            r->hadParent = ended->getParent() != nullptr;
            r->frame = frame;
            if (c.handler == Handler::ClearsScheduler) ended->SetScheduler(false);
            if (c.handler == Handler::RemovesNode) ended->removeFromParentAndCleanup(true);
        });
        scene->addChild(node);

        for (frame = 1; frame <= 6; ++frame) {
            if (!c.scheduler && InScene("once")) node->OnUpdate(kFrame);
            host.frame(kFrame);
            if (frame == 3) {
                EXPECT_TRUE(record.nodes.empty());
                EXPECT_NE(TreeLineOf("once").find("rect=(48,0,16,16)"), std::string::npos) << TreeLineOf("once");
            }
        }
        EXPECT_EQ(record.userData, std::vector<void*>{&record});
        EXPECT_EQ(record.nodes, std::vector<CAniSpritePack*>{node});
        EXPECT_TRUE(record.hadParent) << "the handler runs before the removal";
        EXPECT_EQ(record.frame, 4);
        EXPECT_EQ(InScene("once"), c.staysInScene);
        if (c.staysInScene) {
            EXPECT_FALSE(Scheduled("once"));
            EXPECT_NE(TreeLineOf("once").find("rect=(48,0,16,16)"), std::string::npos)
                << "the last frame shown before the end stays: " << TreeLineOf("once");
            EXPECT_EQ(node->getReferenceCount(), 1u) << "only the parent holds it";
            node->removeFromParentAndCleanup(true);
        }
        EXPECT_EQ(plat::core::Ref::liveCount(), liveBefore) << "the node is freed once let go";
    }
}

// An owner that ends the animation with OnUpdate and takes the self-scheduled node away before its
// update handles the end: the node's end reference goes with the clean-up.
TEST_F(AniSpritePackTest, TakenAwayBeforeItsUpdateHandlesTheEndTheNodeIsStillFreed) {
    const std::string path = WritePack("once.bin", 2, 5);
    ASSERT_NE(CSprPack::Load(path.c_str(), true, true), nullptr);
    const int64_t liveBefore = plat::core::Ref::liveCount();
    CAniSpritePack* node = CAniSpritePack::CreateWithFileName(path, 0, false, true, true);
    scene->addChild(node);
    host.frame(kFrame);
    node->OnUpdate(1.0f); // ends
    node->removeFromParentAndCleanup(true);
    host.frame(kFrame);
    EXPECT_EQ(plat::core::Ref::liveCount(), liveBefore);
}

// Created with repeat off, a looping section still loops; with a repeat interval the node is hidden
// from the wrap until the pause is over, on every repetition.
TEST_F(AniSpritePackTest, RepeatIntervalHidesTheNodeDuringEachPause) {
    CAniSpritePack* node = CAniSpritePack::CreateWithFileName(WritePack("loop.bin", 3, 1), 0, false, true, true);
    ASSERT_NE(node, nullptr);
    node->setName("loop");
    node->SetRepeatInterval(0.5);
    scene->addChild(node);

    std::string shown;
    for (int i = 0; i < 16; ++i) {
        host.frame(kFrame);
        const std::string line = TreeLineOf("loop");
        const size_t rect = line.find("rect=(");
        ASSERT_NE(rect, std::string::npos) << line;
        const int frame = std::stoi(line.substr(rect + 6)) / 16; // frame i lies at x = 16 i
        shown += line.find(" hidden") != std::string::npos ? '-' : static_cast<char>('0' + frame);
    }
    // Frames 1 and 2; the wrap pauses 0.5 s (four frames, and the frame at its last instant) on frame
    // 0; the first update after the pause steps on to frame 1.
    EXPECT_EQ(shown, "12-----12-----12");
}

// How a frame's flip and its region's storage turn into the node's flips and rotation, and how the
// pack's first frame picks the blend function.
TEST_F(AniSpritePackTest, FramesShowTheirFlipRotationAndTheFirstFramesBlend) {
    umbtest::SprPackSpec layout = umbtest::GridSprPack(4, 4, 64);
    layout.frameRate = 8;
    layout.frames[1].flags = CSprite::FLAG_FLIP;
    layout.frames[2].region = {true, 16, 32, 0, 16, 0};
    layout.frames[3].region = {true, 16, 32, 16, 16, 0};
    layout.frames[3].flags = CSprite::FLAG_FLIP;
    layout.frames[0].blend = 1;
    const std::string path = Write("frames.bin", layout);

    struct Case {
        int section;
        float rotation;
        bool flipX, flipY;
        float drawnWidth, drawnHeight;
    };
    const Case cases[] = {
        {0, 0, false, false, 16, 16},
        {1, 0, true, false, 16, 16},
        {2, -90, false, false, 32, 16}, // a 16 x 32 region stored turned shows 32 wide
        {3, -90, false, true, 32, 16},
    };
    CAniSpritePack* node = CAniSpritePack::CreateWithFileName(path, 0, true, false, true);
    ASSERT_NE(node, nullptr);
    node->setName("frames");
    scene->addChild(node);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        node->SetSection(c.section);
        node->OnUpdate(0);
        host.frame(0);
        EXPECT_EQ(node->getRotation(), c.rotation);
        const std::string line = TreeLineOf("frames");
        EXPECT_EQ(line.find("rotation=-90") != std::string::npos, c.rotation != 0) << line;
        const DrawCommand* drawn = DrawnCommandOf(node);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->flipX, c.flipX);
        EXPECT_EQ(drawn->flipY, c.flipY);
        EXPECT_FLOAT_EQ(drawn->rect.size.width, c.drawnWidth);
        EXPECT_FLOAT_EQ(drawn->rect.size.height, c.drawnHeight);
        EXPECT_EQ(drawn->blend, BlendFunc::ADDITIVE) << "blend byte 1 of the first frame, turned on at creation";
    }
}

TEST_F(AniSpritePackTest, BlendFollowsTheFirstFrameOnlyWhenBlendingIsOn) {
    enum class Made { ByMaker, SetPackBlendOn, SetPackBlendOff };
    struct Case {
        uint8_t firstBlend{};
        Made made{};
        BlendFunc expected;
    };
    const Case cases[] = {
        {0, Made::ByMaker, BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {1, Made::ByMaker, BlendFunc::ADDITIVE},
        {2, Made::ByMaker, BlendFunc{plat::scene::kBlendOne, plat::scene::kBlendOne}},
        {1, Made::SetPackBlendOn, BlendFunc::ADDITIVE},
        {1, Made::SetPackBlendOff, BlendFunc::ADDITIVE}, // expected not to be drawn so
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.firstBlend) << " made " << int(c.made));
        const std::string path = WritePack("blend" + std::to_string(c.firstBlend) + ".bin", 2, 1, c.firstBlend);
        CAniSpritePack* node = nullptr;
        if (c.made == Made::ByMaker) {
            node = CAniSpritePack::CreateWithFileName(path, 0, true, true, true);
        } else {
            node = CAniSpritePack::create();
            node->SetSpritePack(CSprPack::Load(path.c_str(), true, true));
            node->SetBlend(c.made == Made::SetPackBlendOn);
            node->SetScheduler(true);
            node->Play();
        }
        ASSERT_NE(node, nullptr);
        scene->addChild(node);
        host.frame(kFrame);
        const DrawCommand* drawn = DrawnCommandOf(node);
        ASSERT_NE(drawn, nullptr);
        if (c.made == Made::SetPackBlendOff)
            EXPECT_NE(drawn->blend, c.expected);
        else
            EXPECT_EQ(drawn->blend, c.expected);
        node->removeFromParentAndCleanup(true);
    }
}

// Whatever else changes what a frame sets, the next update shows the frame again; a sheet put in
// place of the pack's texture (the sprite thread's result) is shown too.
TEST_F(AniSpritePackTest, TheNextUpdateUndoesOutsideChangesToThePicture) {
    CAniSpritePack* node = CAniSpritePack::CreateWithFileName(WritePack("still.bin", 2, 0, 1), 0, true, true, true);
    ASSERT_NE(node, nullptr);
    node->setName("still");
    scene->addChild(node);
    host.frame(kFrame);
    const std::string shown = TreeLineOf("still");
    ASSERT_NE(shown.find("rect=(0,0,16,16)"), std::string::npos) << shown;

    auto* other = new plat::gfx::Texture2D();
    uint8_t pixels[4 * 4 * 4] = {};
    other->initWithData(pixels, sizeof pixels, plat::gfx::PixelFormat::RGBA8888, 4, 4);
    other->setDebugName("other");
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"rotation", [&] { node->setRotation(45); }},
        {"rotation skew", [&] { node->setRotationSkewY(10); }},
        {"anchor",
         [&] {
             node->setAnchorPoint({0, 0});
         }},
        {"texture rectangle", [&] { node->setTextureRect(plat::core::Rect(1, 2, 5, 5)); }},
        {"content size",
         [&] {
             node->setContentSize({3, 3});
         }},
        {"flip", [&] { node->setFlippedX(true); }},
        {"blend", [&] { node->setBlendFunc(BlendFunc::DISABLE); }},
        {"texture", [&] { node->setTexture(other); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        host.frame(kFrame);
        EXPECT_EQ(TreeLineOf("still"), shown);
        const DrawCommand* drawn = DrawnCommandOf(node);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->blend, BlendFunc::ADDITIVE);
    }

    // The pack's sheet replaced under the same frame.
    CSprPack* pack = node->GetSpritePack();
    plat::gfx::Texture2D* sheet = pack->m_pTexture;
    pack->m_pTexture = other;
    host.frame(kFrame);
    const DrawCommand* drawn = DrawnCommandOf(node);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->texture, other);
    pack->m_pTexture = sheet;
    host.frame(kFrame);
    EXPECT_EQ(TreeLineOf("still"), shown);
    other->release();
}

TEST_F(AniSpritePackTest, ANodeFromAMissingFileHasNoPackAndDoesNothing) {
    CAniSpritePack* node = CAniSpritePack::CreateWithFileName(dir.file("sprite/missing.bin"), 0, true, true, true);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->IsLoaded());
    EXPECT_EQ(node->GetSpritePack(), nullptr);
    node->setName("missing");
    scene->addChild(node);
    node->OnUpdate(1.0f);
    host.frames(3, kFrame);
    EXPECT_EQ(node->GetSprite(), nullptr);
    EXPECT_EQ(node->GetFrame(), 0.0f);
    EXPECT_EQ(DrawnCommandOf(node), nullptr) << "nothing to draw";
    EXPECT_EQ(node->ForwardFrame(1.0f), nullptr);
    EXPECT_EQ(node->GetActionPoint(), -1);
    node->SetSection(0);
    EXPECT_EQ(node->GetSprite(), nullptr);
}

// Pack changes keep the animation state; Reset hides and Play shows again from the start.
TEST_F(AniSpritePackTest, PackChangesKeepTheStateAndResetStartsOver) {
    const std::string first = WritePack("first.bin", 4, 1);
    const std::string second = WritePack("second.bin", 4, 1);
    CAniSpritePack* node = CAniSpritePack::CreateWithFileName(first, 0, true, true, true);
    ASSERT_NE(node, nullptr);
    node->setName("swap");
    scene->addChild(node);
    host.frames(2, kFrame);
    CSprPack* pack = node->GetSpritePack();
    CSprite* shown = node->GetSprite();
    ASSERT_EQ(shown, pack->GetAt(2));

    node->SetSpritePack(pack);
    EXPECT_EQ(node->GetSprite(), shown) << "the pack held already: nothing changes";

    CSprPack* other = CSprPack::Load(second.c_str(), true, true);
    ASSERT_NE(other, nullptr);
    const unsigned otherRefs = other->getReferenceCount();
    node->SetSpritePack(other);
    EXPECT_EQ(node->GetSprite(), other->GetAt(0));
    EXPECT_EQ(node->GetFrame(), 2.0f) << "position kept";
    EXPECT_EQ(other->getReferenceCount(), otherRefs + 1);
    EXPECT_EQ(pack->getReferenceCount(), 1u) << "the first pack is let go (the cache keeps its own)";

    // Loading lets the current frame of the pack let go drop: that pack may be freed with it.
    ASSERT_TRUE(node->LoadWithFullFileName(first));
    EXPECT_EQ(node->GetSpritePack(), pack);
    EXPECT_EQ(node->GetSprite(), nullptr);
    EXPECT_FALSE(node->Load("sprite/none.bin"));
    EXPECT_FALSE(node->IsLoaded());
    EXPECT_EQ(pack->getReferenceCount(), 1u);
    ASSERT_TRUE(node->Load("sprite/first.bin"));

    node->Reset();
    EXPECT_EQ(node->GetSprite(), nullptr);
    host.frame(kFrame);
    EXPECT_NE(TreeLineOf("swap").find(" hidden"), std::string::npos);
    EXPECT_EQ(DrawnCommandOf(node), nullptr);
    host.frame(kFrame);
    EXPECT_EQ(node->GetFrame(), 0.0f) << "stopped: nothing moves";

    node->Play();
    host.frame(kFrame);
    EXPECT_EQ(TreeLineOf("swap").find(" hidden"), std::string::npos);
    EXPECT_EQ(node->GetSprite(), pack->GetAt(1)) << "from frame 0 of section 0, one step on";
}

// A node driven by its owner in steps of a quarter frame mostly stays on its frame, and moves on inside
// its section without looking frames up: whatever is changed between two steps, every step lands on the
// position, frame and picture that a plain animation over the same packs, told the same, plays to.
TEST_F(AniSpritePackTest, DrivenStepsPlayAsAPlainAnimationWhateverChangesBetweenThem) {
    // Two sections of four frames; the second loops from its third frame on.
    umbtest::SprPackSpec layout = umbtest::GridSprPack(8, 2, 64);
    layout.frameRate = 8;
    for (auto& section : layout.sections) section.playMode = 1;
    layout.frames[6].flags = 4;
    const std::string path = Write("driven.bin", layout);
    const std::string otherPath = WritePack("driven_other.bin", 6, 1);
    CSprPack* other = CSprPack::Load(otherPath.c_str(), true, true);
    ASSERT_NE(other, nullptr);
    const struct {
        const char* name;
        std::function<void(CAnimation&)> change; // told both, after step 9
        bool otherPack = false;                  // both go over to the other pack there
    } cases[] = {
        {"nothing", [](CAnimation&) {}},
        {"a position inside the frame shown", [](CAnimation& a) { a.SetFrame(std::trunc(a.GetFrame()) + 0.9f); }},
        {"a position on another frame", [](CAnimation& a) { a.SetFrame(0.5f); }},
        {"the other section", [](CAnimation& a) { a.SetSection(1); }},
        {"stopped", [](CAnimation& a) { a.Stop(); }},
        {"stopped and run again", [](CAnimation& a) { a.Stop(), a.SetStatus(true); }},
        {"faster", [](CAnimation& a) { a.SetAniSpeed(3.0f); }},
        {"backwards", [](CAnimation& a) { a.SetAniSpeed(-1.0f); }},
        {"a pause", [](CAnimation& a) { a.SetDelay(1000.0); }},
        {"a repeat interval", [](CAnimation& a) { a.SetRepeatInterval(1000.0); }},
        {"another pack", [](CAnimation&) {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAniSpritePack* node = CAniSpritePack::CreateWithFileName(path, 0, true, false, true);
        ASSERT_NE(node, nullptr);
        scene->addChild(node);
        CSprPack* pack = node->GetSpritePack();
        CAnimation plain(0.0f, true, 0, false);
        for (int step = 0; step < 48; ++step) {
            SCOPED_TRACE(step);
            if (step == 10) {
                c.change(*node);
                c.change(plain);
                if (c.otherPack) node->SetSpritePack(other), pack = other;
            }
            node->OnUpdate(kFrame / 4);
            CSprite* frame = plain.Play(pack, kFrame / 4);
            ASSERT_EQ(node->GetFrame(), plain.GetFrame());
            ASSERT_EQ(node->GetSection(), plain.GetSection());
            ASSERT_EQ(node->GetActionPoint(), plain.GetActionPoint(pack));
            ASSERT_EQ(node->GetSprite(), frame);
            if (frame && node->GetStatus()) { ASSERT_EQ(node->getTextureRect(), frame->GetTextureRect()); }
        }
        node->removeFromParent();
    }
}

} // namespace

// Looping nodes side by side under one parent step together, all of them in one frame: every frame,
// each draws the picture of the frame it is on, whether it is drawn from the parent's packed run of
// its children or visited, and whatever the others do (one stops, one is moved).
TEST_F(AniSpritePackTest, NodesSteppingTogetherEachDrawTheirOwnFrameEveryFrame) {
    const std::string path = WritePack("together.bin", 4, 1);
    plat::scene::Node* parent = plat::scene::Node::create();
    scene->addChild(parent);
    std::vector<CAniSpritePack*> nodes;
    for (int i = 0; i < 24; ++i) {
        CAniSpritePack* node = CAniSpritePack::CreateWithFileName(path, 0, true, true, true);
        ASSERT_NE(node, nullptr);
        node->SetFrame(static_cast<float>(i % 4));
        node->setPosition(static_cast<float>(i) * 20, 40);
        parent->addChild(node);
        nodes.push_back(node);
    }
    for (int f = 0; f < 14; ++f) {
        SCOPED_TRACE(f);
        if (f == 6) nodes[3]->Stop();
        if (f == 9) nodes[5]->setPosition(7, 7);
        host.frame(kFrame);
        for (size_t i = 0; i < nodes.size(); ++i) {
            const CAniSpritePack& node = *nodes[i];
            const DrawCommand* drawn = DrawnCommandOf(&node);
            ASSERT_NE(drawn, nullptr) << i;
            EXPECT_EQ(drawn->textureRect, node.getTextureRect()) << i;
            EXPECT_FLOAT_EQ(drawn->textureRect.origin.x, 16.0f * std::trunc(node.GetFrame())) << i;
            EXPECT_FLOAT_EQ(drawn->rect.origin.x + drawn->rect.size.width / 2, node.getPosition().x) << i;
        }
    }
    // The frames did step: the first node went round its four frames more than once.
    EXPECT_NE(nodes[0]->GetFrame(), 0.0f);
}
