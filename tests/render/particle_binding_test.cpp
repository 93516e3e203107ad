// The particle kit's binding: the four interfaces over the engine, the kit's start and frame, the
// particle node's start, stop, pause and end, and the two renderers.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "platform/files/file_utils.h"
#include "platform/fork/fork_sdk.h"
#include "platform/gfx/texture2d.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/camera.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite3d.h"
#include "shell/ClientOption.h"
#include "shell/FRKParticle3DRender.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/FrkISDK.h"
#include "support/HostScene.h"
#include "support/ImageFixtures.h"

using plat::fork::frkiModelParticle;
using plat::scene::BlendFunc;
using plat::scene::Vec3;

namespace {

// The buffer holds 4 * 4 * 4 = 64 bytes, four for each pixel of a 4 by 4 image, all equal to
// `shade`. Tests that write the same file name in several folders give each its own shade, so the
// files differ in content as well as in path.
std::string ShadePng(uint8_t shade) {
    return umbtest::encodePng(std::vector<uint8_t>(4 * 4 * 4, shade), 4, 4, true);
}

// 24-byte kit vertices: a square of `quads` quads, each corner its own colour.
std::vector<uint8_t> KitVertices(int count, uint32_t colour) {
    // Each vertex takes 24 bytes: position at offset 0, colour at 12, texture coordinates at 16.
    // The position is (i, 2i, 3), so a test can tell from a drawn vertex which source vertex it
    // came from; vertex 1 is (1, 2, 3). Colour and coordinates are the same for every vertex.
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * 24);
    for (int i = 0; i < count; ++i) {
        const float xyz[3] = {static_cast<float>(i), static_cast<float>(2 * i), 3}, uv[2] = {0.25f, 0.75f};
        std::memcpy(&bytes[i * 24], xyz, 12);
        std::memcpy(&bytes[i * 24 + 12], &colour, 4);
        std::memcpy(&bytes[i * 24 + 16], uv, 8);
    }
    return bytes;
}

// Gives each test a freshly initialised kit over a temporary resource folder. The kit, texture
// cache, sprite cache and options are process-wide singletons, so whatever a test changes in them
// has to be undone in TearDown or it would reach the next test.
class ParticleBindingTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        // The resource path must point at the temporary folder and null.png must be in it before
        // Reset, because the kit's fallback texture `_frktex` is expected to exist from then on.
        SetResourcePath(dir.path().c_str());
        dir.write("model/eff/null.png", ShadePng(255));
        FrkISDK::GetInstance()->Reset();
    }
    void TearDown() override {
        // Nodes go first, while the kit their effects belong to still exists. The caches and the
        // options follow, which also drops any option value a test has set, and the base class
        // takes the scene down last.
        scene->removeAllChildren();
        FrkISDK::DestroyInstance();
        plat::gfx::TextureCache::getInstance()->removeAllTextures();
        plat::scene::Sprite3DCache::destroyInstance();
        CClientOption::DestroyInstance();
        ClearResourcePath();
        HostSceneTest::TearDown();
    }
    // A node on the scene for an effect file of that text.
    FRKParticleNode3D* Node(const std::string& name, const std::string& text) {
        // The file has to be on disk before Create, which is given only its name. A null result is
        // passed on without touching the scene, so callers assert on it before use.
        dir.write(name, text);
        FRKParticleNode3D* node = FRKParticleNode3D::Create(name.c_str());
        if (node) scene->addChild(node);
        return node;
    }
    // A kit frame, then a host frame (the node updates and the draw).
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            // Both clocks advance by the same `dt`, kit first, so the node updates and draws
            // against a kit already in this frame. Frames(3, 0.1f) is 0.3 seconds of effect time.
            FrkISDK::GetInstance()->Frame(dt);
            host.frame(dt);
        }
    }
};

TEST_F(ParticleBindingTest, TheQuadBudgetFollowsTheEnvironmentOptionAtInit) {
    // The first element spells out its type so that the braced pairs after it convert to the same
    // one.
    for (auto [option, quads] : {std::pair{0, 1024}, {1, 2048}, {2, 2048}}) {
        SCOPED_TRACE(option);
        CClientOption::GetInstance()->m_nEnvEffect = option;
        // The option is read when the kit initialises, so it must be set before this Reset; the
        // one in SetUp ran with the earlier value.
        FrkISDK::GetInstance()->Reset();
        // A quad has four vertices, so 1024 quads need 4096 and 2048 need 8192. The same quad
        // count must reach the display list, the particle system and the kit's parameters, or one
        // would accept more than another can hold.
        EXPECT_EQ(_frkgeomdisplaylist->GetCapacity(), 4 * quads);
        EXPECT_EQ(FrkISDK::_frkparticlesystem->GetQuadBudget(), quads);
        EXPECT_EQ(_frksdk->GetParam().values[2], quads);
        EXPECT_EQ(_frksdk->GetParam().values[0], 1);
        EXPECT_FALSE(FrkISDK::_frkparticlesystem->GetDrawWhileUpdating());
    }
    EXPECT_TRUE(plat::fork::frkiIDataServer::GetTextureCoordsFlipV());
    EXPECT_EQ(plat::fork::frkPSBGetPlatform(), 8);
    EXPECT_EQ(_frkgraphicshandler->GetColorOrder(), 2);
}

TEST_F(ParticleBindingTest, TheDisplayListKeepsItsCapacity) {
    FrkIGeomDisplayList list;
    list.Create(3);
    // Three quads give 12 vertices and 18 indices. Each quad takes six, 0 0 1 2 3 3 plus four
    // times its number, so the second is 4 4 5 6 7 7. The doubled first and last index make empty
    // triangles that separate the quads inside one triangle strip.
    EXPECT_EQ(std::vector<uint16_t>(list.GetIndexBufferQuad(), list.GetIndexBufferQuad() + 18),
              (std::vector<uint16_t>{0, 0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, 8, 9, 10, 11, 11}));
    EXPECT_EQ(std::vector<uint16_t>(list.GetIndexBufferMisc(), list.GetIndexBufferMisc() + 3),
              (std::vector<uint16_t>{0, 1, 2}));
    list.LockVertexBuffer();
    EXPECT_TRUE(list.VertexBufferIsLocked());
    // With nothing used yet, all 12 vertices can be handed out from the start of the buffer; a
    // request for 13 gets null, not a shorter run.
    EXPECT_EQ(list.GetVertices(12), list.GetVertexBuffer());
    EXPECT_EQ(list.GetVertices(13), nullptr);
    // Requests are measured against what is left: 12 - 8 = 4, so four more fit and five do not.
    list.SetNumVertices(8);
    EXPECT_NE(list.GetVertices(4), nullptr);
    EXPECT_EQ(list.GetVertices(5), nullptr);
    list.SetNumVertices(13);
    EXPECT_EQ(list.GetNumVertices(), 8) << "above the capacity: ignored";
    list.UnlockVertexBuffer();
    EXPECT_FALSE(list.VertexBufferIsLocked());
    list.Destroy();
    // After Destroy both the count and the capacity are gone, so even a request for one vertex
    // gets null.
    EXPECT_EQ(list.GetNumVertices(), 0);
    EXPECT_EQ(list.GetVertices(1), nullptr);
}

TEST_F(ParticleBindingTest, TexturesModelsAndBlendModes) {
    // spark.png exists in both folders and dust.png only in model/eff, which shows the search
    // order as well as the fallback to the second folder.
    dir.write("updater/title/spark.png", ShadePng(10));
    dir.write("model/eff/spark.png", ShadePng(20));
    dir.write("model/eff/dust.png", ShadePng(30));
    auto* spark = static_cast<plat::gfx::Texture2D*>(_frkgraphicshandler->CreateTexture("spark.png"));
    auto* dust = static_cast<plat::gfx::Texture2D*>(_frkgraphicshandler->CreateTexture("dust.png"));
    ASSERT_TRUE(spark && dust);
    EXPECT_NE(spark->getDebugName().find("updater/title/spark.png"), std::string::npos) << "the title's wins";
    EXPECT_NE(dust->getDebugName().find("model/eff/dust.png"), std::string::npos);
    EXPECT_FALSE(spark->hasPremultipliedAlpha()) << "loaded with premultiplication off";
    // Premultiplication is a switch on the shared texture cache, so CreateTexture must put it
    // back; otherwise every PNG loaded later by other code would come in unpremultiplied.
    EXPECT_TRUE(plat::gfx::TextureCache::getInstance()->isPngPremultiplied()) << "and on again";
    // A name that climbs out of the resource folder and an absolute path are answered the same way
    // as a file that does not exist: null.
    for (const char* bad : {"missing.png", "../../escape.png", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(_frkgraphicshandler->CreateTexture(bad), nullptr);
    }
    _frkgraphicshandler->SetTexture(0, spark);
    EXPECT_EQ(_frkgraphicshandler->GetTexture(), spark);
    _frkgraphicshandler->SetTexture(0, nullptr);
    ASSERT_NE(_frktex, nullptr);
    EXPECT_EQ(_frkgraphicshandler->GetTexture(), _frktex) << "null selects null.png";

    // The position in this table is the mode number passed to SetAlpha, so the order of the rows
    // is part of the check.
    const BlendFunc modes[] = {{0x0302, 0x0303}, {1, 1},      {0x0303, 0x0301}, {0, 0x0302},
                               {0, 0x0300},      {1, 0x0301}, {0x0302, 1},      {1, 0x0303}};
    for (int mode = 0; mode < 8; ++mode) {
        SCOPED_TRACE(mode);
        _frkgraphicshandler->SetAlpha(mode);
        EXPECT_EQ(_frkgraphicshandler->GetBlendFunc(), modes[mode]);
    }
    // The loop above ended on mode 7, so an ignored call must still show the last row.
    _frkgraphicshandler->SetAlpha(8);
    EXPECT_EQ(_frkgraphicshandler->GetBlendFunc(), modes[7]) << "an unknown mode leaves it";

    dir.write("fx/orb.c3b", "c3b");
    // The kit asks for models by their .psb name and the binding loads the .c3b of the same base
    // name.
    auto* orb = static_cast<plat::scene::Sprite3D*>(_frkgraphicshandler->CreateModel("fx/orb.psb"));
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->getFile(), "fx/orb.c3b");
    // This has to run before ball.c3b is written: the same request gives null now and the fallback
    // model afterwards.
    EXPECT_EQ(_frkgraphicshandler->CreateModel("fx/none.psb"), nullptr) << "no ball.c3b either";
    dir.write("ball.c3b", "c3b");
    auto* ball = static_cast<plat::scene::Sprite3D*>(_frkgraphicshandler->CreateModel("fx/none.psb"));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getFile(), "ball.c3b");
}

TEST_F(ParticleBindingTest, TheCameraFollowsTheEngineCameraAndNothingBeforeInit) {
    // Undoes the Reset from SetUp, so the next GetInstance yields a kit that has not been
    // initialised and has no camera object.
    FrkISDK::DestroyInstance();
    FrkISDK::GetInstance()->SetDrawCamera(plat::scene::Camera::getDefaultCamera()); // before Init: nothing
    EXPECT_EQ(_frkcamera, nullptr);
    EXPECT_EQ(FRKParticleNode3D::Create("fx/none.psb"), nullptr);
    FrkISDK::GetInstance()->Reset();
    ASSERT_NE(_frkcamera, nullptr);
    EXPECT_EQ(_frkcamera->GetEngineCamera(), plat::scene::Camera::getDefaultCamera()) << "the reset's default";

    plat::scene::Camera* camera = plat::scene::Camera::createPerspective(60, 1, 1, 1000);
    camera->setPosition3D(Vec3(10, 20, 30));
    camera->lookAt(Vec3(10, 20, 0));
    scene->addChild(camera);
    FrkISDK::GetInstance()->SetDrawCamera(camera);
    // Taken as a copy here, so it can still be compared after the engine camera has been detached
    // below.
    const plat::scene::Mat4 view = camera->getViewMatrix();
    EXPECT_EQ(std::vector<float>(_frkcamera->GetViewMatrix(), _frkcamera->GetViewMatrix() + 16),
              std::vector<float>(view.m, view.m + 16));
    float right[3] = {}, up[3] = {}, forward[3] = {}, eye[3] = {};
    _frkcamera->GetRightVector(right);
    _frkcamera->GetUpVector(up);
    _frkcamera->GetForwardVector(forward);
    _frkcamera->GetEyePosition(eye);
    // The matrix is stored by columns, so a row is read in steps of four: right is elements 0, 4,
    // 8, up is 1, 5, 9 and forward is 2, 6, 10. The eye is the camera's position itself.
    EXPECT_EQ(std::vector<float>(right, right + 3), (std::vector<float>{view.m[0], view.m[4], view.m[8]}));
    EXPECT_EQ(std::vector<float>(up, up + 3), (std::vector<float>{view.m[1], view.m[5], view.m[9]}));
    EXPECT_EQ(std::vector<float>(forward, forward + 3), (std::vector<float>{view.m[2], view.m[6], view.m[10]}));
    EXPECT_EQ(std::vector<float>(eye, eye + 3), (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(_frkcamera->GetProjectionMatrix(), nullptr);

    FrkISDK::GetInstance()->SetDrawCamera(nullptr);
    // The sevens are a marker: without an engine camera the vector getters must leave the caller's
    // array alone, while the view matrix keeps answering with its last copy.
    float untouched[3] = {7, 7, 7};
    _frkcamera->GetUpVector(untouched);
    EXPECT_EQ(std::vector<float>(untouched, untouched + 3), (std::vector<float>{7, 7, 7}));
    EXPECT_EQ(std::vector<float>(_frkcamera->GetViewMatrix(), _frkcamera->GetViewMatrix() + 16),
              std::vector<float>(view.m, view.m + 16))
        << "the copy handed over last";
}

TEST_F(ParticleBindingTest, FilesReadWholeAndTheMediaPath) {
    dir.write("fx/a.psb", "abc");
    int size = 0;
    // The length comes back through `size`, and the string is built from it, not from a
    // terminating zero. The buffer is handed back through FileClose.
    void* bytes = _frkfilesystem->FileRead("fx/a.psb", "rb", &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(bytes), static_cast<size_t>(size)), "abc");
    _frkfilesystem->FileClose(bytes);
    dir.write("fx/empty.psb", "");
    // An empty file reads as null just like a missing one, so a caller cannot tell the two apart
    // by the result.
    EXPECT_EQ(_frkfilesystem->FileRead("fx/empty.psb", "rb", &size), nullptr);
    EXPECT_EQ(_frkfilesystem->FileRead("fx/missing.psb", "rb", &size), nullptr);
    EXPECT_STREQ(_frkfilesystem->GetMediaPath(), "..\\..\\Resources\\");
    _frkfilesystem->SetMediaPath("media/");
    EXPECT_STREQ(_frkfilesystem->GetMediaPath(), "media/");
    // The engine looks for files in the media path too.
    const std::vector<std::string> paths = plat::files::FileUtils::getInstance()->getSearchPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "media/"), paths.end());
}

TEST_F(ParticleBindingTest, ImageNamesFollowTheTextureFormatOption) {
    // One row per name: `changed` is what ChangeEXT returns under that format and `alpha` is what
    // GetAlphaFIleName writes.
    struct Case {
        int format;
        const char* name;
        const char* changed;
        const char* alpha; // null: not an alpha name
    };
    // With format 0, b_a.png becomes b_a.ktx and its alpha name b_a_alpha.ktx. Only the last
    // extension is replaced, so x.png.png gives x.png.ktx. A name without an extension stays as it
    // is, and having "_a" in it does not make it an alpha name.
    const Case cases[] = {
        {1, "a/b.png", "a/b.png", nullptr},     {1, "b_alpha.png", "b_alpha.png", "b_alpha_alpha.png"},
        {0, "a/b.png", "a/b.ktx", nullptr},     {0, "b_a.png", "b_a.ktx", "b_a_alpha.ktx"},
        {0, "x.png.png", "x.png.ktx", nullptr}, {0, "no_a_extension", "no_a_extension", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CClientOption::GetInstance()->m_nTextureFormat = c.format;
        EXPECT_EQ(GetEXT(), c.format > 0 ? ".png" : ".ktx");
        EXPECT_EQ(ChangeEXT(c.name), c.changed);
        // The marker shows that a refused name leaves the output string untouched.
        std::string out = "kept";
        EXPECT_EQ(GetAlphaFIleName(c.name, out), c.alpha != nullptr);
        EXPECT_EQ(out, c.alpha ? c.alpha : "kept");
    }
}

TEST_F(ParticleBindingTest, StartStopPauseAndTheEndOfAnEffect) {
    // Emission lasts 0.3 seconds and a particle lives 0.2, so the effect is over about 0.5 seconds
    // after its start. The frame counts further down rely on these numbers.
    FRKParticleNode3D* node = Node("fx/spark.psb", "duration 0.3\n\nemitter spark\nrate 30\nlife 0.2\n");
    ASSERT_NE(node, nullptr);
    plat::fork::frkPEffect* kit = node->GetEffect()->GetHandle();
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(plat::fork::frkPEffectGetState(kit, plat::fork::kEffectActive)) << "inactive until started";

    // The node's own state and three kit flags expected after a call. The rows run in order on one
    // node, so each starts from where the row before it left off and they cannot be rearranged
    // freely.
    struct Step {
        const char* call;
        int state;
        bool active, paused, stopped;
    };
    const Step steps[] = {
        {"resume", FRKParticleNode3D::STATE_STOPPED, false, false, false}, // not paused: nothing
        {"pause", FRKParticleNode3D::STATE_STOPPED, false, false, false},  // not running: nothing
        {"start", FRKParticleNode3D::STATE_RUNNING, true, false, false},
        {"start", FRKParticleNode3D::STATE_RUNNING, true, false, false},
        {"pause", FRKParticleNode3D::STATE_PAUSED, true, true, false},
        {"resume", FRKParticleNode3D::STATE_RUNNING, true, false, false},
        {"stop", FRKParticleNode3D::STATE_STOPPED, true, false, true},
        {"stop", FRKParticleNode3D::STATE_STOPPED, true, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.call);
        const std::string call = s.call;
        if (call == "start") node->startParticleSystem();
        if (call == "stop") node->stopParticleSystem();
        if (call == "pause") node->pauseParticleSystem();
        if (call == "resume") node->resumeParticleSystem();
        EXPECT_EQ(node->GetState(), s.state);
        // After a stop the node reports STATE_STOPPED while the kit effect is still active and
        // only marked stopped. Activity and stopping are separate flags, so neither can stand in
        // for the other.
        EXPECT_EQ(plat::fork::frkPEffectGetState(kit, plat::fork::kEffectActive), s.active);
        EXPECT_EQ(plat::fork::frkPEffectGetState(kit, plat::fork::kEffectPaused), s.paused);
        EXPECT_EQ(plat::fork::frkPEffectGetState(kit, plat::fork::kEffectStopped), s.stopped);
    }
    // Disabling clears the active flag, which the stop above had left set.
    node->setEnabled(false);
    EXPECT_FALSE(plat::fork::frkPEffectGetState(kit, plat::fork::kEffectActive));

    // Start plays it from the beginning; with an end callback the ended node is hidden, called back
    // and, auto-remove off, left where it is.
    node->Start();
    // The steps ended on a stop, so Start has to clear that flag for the effect to emit again.
    EXPECT_FALSE(plat::fork::frkPEffectGetState(kit, plat::fork::kEffectStopped));
    node->SetAutoRemove(false);
    int calls = 0;
    node->SetCallFunc([&] {
        ++calls;
        EXPECT_FALSE(node->isVisible()) << "hidden before the callback";
    });
    // At 0.3 seconds the youngest particles are still alive, so the end must not have been
    // reported yet.
    Frames(3, 0.1f);
    EXPECT_GT(node->GetEffect()->GetEmitter(0)->GetParticleCount(), 0);
    EXPECT_EQ(calls, 0);
    // This brings the total to 0.7 seconds, past the 0.5 the effect needs. The node drops the
    // callback once it has run, so it cannot fire a second time.
    Frames(4, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->GetCallFunc());
    EXPECT_EQ(node->getParent(), scene);
    const float frozen = node->GetRemainingLife();
    Frames(3, 0.1f);
    EXPECT_EQ(node->GetRemainingLife(), frozen) << "a hidden node does not count down";
    EXPECT_EQ(calls, 1);
}

TEST_F(ParticleBindingTest, TheNodeHandsItsPlaceAndScaleToTheKit) {
    FRKParticleNode3D* node = Node("fx/glow.psb", "emitter glow\nrate 10\n");
    ASSERT_NE(node, nullptr);
    plat::fork::frkPEffect* kit = node->GetEffect()->GetHandle();
    node->setScale(2);
    // The scale reaches the kit as soon as it is set, whereas the position waits for the next host
    // frame.
    EXPECT_EQ(kit->scale, 2);
    node->setPosition3D(Vec3(5, 6, 7));
    EXPECT_EQ(kit->matrix[12], 0) << "the transform taken before the move";
    // A frame of zero length hands over the transform without moving the effect on in time.
    // Elements 12 to 14 of the matrix hold the translation.
    host.frame(0);
    EXPECT_EQ(std::vector<float>(kit->matrix + 12, kit->matrix + 15), (std::vector<float>{5, 6, 7}));
    // The matrix must come without the node's scale, since the kit applies `scale` too: with both,
    // a node scaled by 2 would be drawn 4 times as large.
    EXPECT_FLOAT_EQ(kit->matrix[0], 1) << "the kit scales by the node's scale itself";
    node->Set3dMode(false);
    EXPECT_FALSE(node->GetEffect()->GetEmitter(0)->Is3dMode());
    EXPECT_EQ(FRKParticleNode3D::Create("fx/missing.psb"), nullptr);
}

TEST_F(ParticleBindingTest, TheQuadRendererDrawsBetweenOneAndThreeThousandVertices) {
    FRKParticle3DQuadRender* quads = FRKParticle3DQuadRender::create("");
    ASSERT_NE(quads, nullptr);
    plat::scene::Renderer renderer;
    // One vertex more than the limit, so the refused draw of 3001 still points at real data.
    const std::vector<uint8_t> kit = KitVertices(3001, 0x80402010u);
    std::vector<uint16_t> indices;
    for (int a = 0; a < 3000; a += 4)
        for (int k : {0, 0, 1, 2, 3, 3}) indices.push_back(static_cast<uint16_t>(a + k));
    // Both counts lie just outside the accepted range of 1 to 3000. For 3001, whole-number
    // division gives 3001 / 4 * 6 = 4500 indices, exactly what the loop above built.
    for (int count : {0, 3001}) {
        quads->render(&renderer, plat::scene::Mat4(), kit.data(), 0, count, indices.data(), count / 4 * 6, nullptr,
                      BlendFunc::ADDITIVE);
        EXPECT_TRUE(renderer.drawList().empty()) << count;
    }
    // Starts at vertex 1, not 0, so the position check below can prove that the offset was
    // applied.
    quads->render(&renderer, plat::scene::Mat4(), kit.data(), 1, 4, indices.data(), 6, nullptr, BlendFunc::ADDITIVE);
    ASSERT_EQ(renderer.drawList().size(), 1u);
    const plat::scene::DrawCommand& draw = renderer.drawList()[0];
    ASSERT_EQ(draw.kind, plat::scene::DrawCommand::Kind::Mesh);
    EXPECT_EQ(draw.extras().mesh->indexCount, 6);
    EXPECT_EQ(draw.extras().mesh->primitive, 0x0005u) << "a triangle strip";
    EXPECT_EQ(draw.extras().mesh->blendFunc, BlendFunc::ADDITIVE);
    EXPECT_TRUE(draw.extras().mesh->transparent && draw.extras().mesh->is3D && draw.extras().mesh->skipBatching);
    EXPECT_TRUE(draw.extras().mesh->depthTest);
    EXPECT_FALSE(draw.extras().mesh->depthWrite);
    // The 24-byte kit vertex is widened to nine floats, 9 * 4 = 36 bytes: position, texture
    // coordinates and four colour channels.
    EXPECT_EQ(draw.extras().mesh->vertices->getSizePerVertex(), 36);
    // The buffers have a fixed size whatever the draw needs: 4096 vertices are 1024 quads, and at
    // six indices each that makes 6144.
    EXPECT_EQ(draw.extras().mesh->vertices->getVertexNumber(), 4096);
    EXPECT_EQ(draw.extras().mesh->indices->getIndexNumber(), 6144);
    const posuvcolor& first = quads->GetVertices()[0];
    EXPECT_EQ(std::vector<float>({first.x, first.y, first.z, first.u, first.v}),
              (std::vector<float>{1, 2, 3, 0.25f, 0.75f}))
        << "from the first vertex given";
    // The packed colour 0x80402010 is read from its lowest byte up: red 0x10, green 0x20, blue
    // 0x40, alpha 0x80, each divided by 255.
    EXPECT_FLOAT_EQ(first.r, 0x10 / 255.0f);
    EXPECT_FLOAT_EQ(first.g, 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(first.b, 0x40 / 255.0f);
    EXPECT_FLOAT_EQ(first.a, 0x80 / 255.0f);

    // Indices past the vertices drawn would read what this draw did not write.
    renderer.clear();
    // Four vertices allow indices 0 to 3. A single index beyond that refuses the whole draw; it is
    // not trimmed to the valid part.
    const uint16_t wild[6] = {0, 0, 1, 2, 9, 9};
    quads->render(&renderer, plat::scene::Mat4(), kit.data(), 0, 4, wild, 6, nullptr, BlendFunc::ADDITIVE);
    EXPECT_TRUE(renderer.drawList().empty());
    // After notifyStop even a well-formed draw adds nothing to the list.
    quads->notifyStop();
    quads->render(&renderer, plat::scene::Mat4(), kit.data(), 0, 4, indices.data(), 6, nullptr, BlendFunc::ADDITIVE);
    EXPECT_TRUE(renderer.drawList().empty()) << "not visible";
    // The test holds the reference it got from create and gives it up itself, as no scene owns the
    // renderer.
    quads->release();
}

TEST_F(ParticleBindingTest, ModelSpritesArePooledPerSlot) {
    dir.write("fx/orb.c3b", "c3b");
    FRKParticle3DModelRender* models = FRKParticle3DModelRender::create("fx/orb.psb", "");
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(models->GetModelName(), "fx/orb.c3b");
    plat::scene::Renderer renderer;
    // All three records share slot 4, so they need three sprites at once: a slot's pool grows to
    // the number of its particles in one draw.
    std::vector<frkiModelParticle> records(3);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].model = "fx/orb.psb";
        records[i].slot = 4;
        records[i].x = static_cast<float>(i * 10);
        records[i].red = 0.5f, records[i].alpha = 2; // alpha clamped to 255
    }
    models->render(&renderer, plat::scene::Mat4(), records.data(), 0, 3, nullptr, 0, nullptr, BlendFunc::ADDITIVE);
    EXPECT_EQ(models->GetPoolSize(4), 3u);
    EXPECT_EQ(renderer.drawList().size(), 3u);
    // Red is 0.5 * 255 = 127.5, cut down to 127. Green and blue were not set and come out full.
    EXPECT_EQ(models->GetPool(4)[0]->getColor(), plat::core::Color3B(127, 255, 255));
    EXPECT_EQ(models->GetPool(4)[0]->getOpacity(), 255);
    models->render(&renderer, plat::scene::Mat4(), records.data(), 0, 3, nullptr, 0, nullptr, BlendFunc::ADDITIVE);
    EXPECT_EQ(models->GetPoolSize(4), 3u) << "steady drawing makes no sprites";
    // Five records now: four in slot 4 and one moved to slot 32. The slot 4 pool must grow by one
    // only, and the bad slot must not stop the others from being drawn.
    records.push_back(records[0]);
    records.push_back(records[0]);
    records.back().slot = 32; // outside the slots: skipped
    models->render(&renderer, plat::scene::Mat4(), records.data(), 0, 5, nullptr, 0, nullptr, BlendFunc::ADDITIVE);
    EXPECT_EQ(models->GetPoolSize(4), 4u) << "a fourth particle of the slot adds a fourth sprite";
    // This test writes no ball.c3b, so the fallback model is not there either and the slot's pool
    // stays empty.
    records[0].model = "fx/none.psb";
    records[0].slot = 5;
    models->render(&renderer, plat::scene::Mat4(), records.data(), 0, 1, nullptr, 0, nullptr, BlendFunc::ADDITIVE);
    EXPECT_EQ(models->GetPoolSize(5), 0u) << "a model that cannot be loaded is skipped";
    models->release();
}

// A model emitter reaches the model renderer the kit asked for, through the node's draw.
TEST_F(ParticleBindingTest, AModelEmitterDrawsItsModelsWhenTheNodeDraws) {
    dir.write("fx/orb.c3b", "c3b");
    // A burst of 5 with rate 0 fixes the number of particles, and a life of 5 seconds keeps all of
    // them alive through the 0.2 seconds played below.
    FRKParticleNode3D* node = Node("fx/orbs.psb", "emitter orbs\nshape model\nmodel fx/orb.psb\nburst 5\nrate 0\n"
                                                  "life 5\nposition 100 100 0 20 20 0\n");
    ASSERT_NE(node, nullptr);
    node->startParticleSystem();
    Frames(2, 0.1f);
    int meshes = 0;
    // Only mesh commands are counted, so anything else the scene draws does not disturb the total.
    for (const plat::scene::DrawCommand& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
        if (c.kind == plat::scene::DrawCommand::Kind::Mesh) ++meshes;
    EXPECT_EQ(meshes, 5);
    // The cast relies on the emitter's `shape model` line, which makes the kit ask for a model
    // renderer; for a quad emitter it would be the wrong type.
    auto* models = static_cast<FRKParticle3DModelRender*>(node->GetEffect()->GetEmitter(0)->GetRenderer());
    EXPECT_EQ(models->GetPoolSize(0), 5u);
}

} // namespace
