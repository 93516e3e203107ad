#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "data/PropItem.h"
#include "growth/TransForm.h"
#include "itemwindows/GachaItemSelectAniLayer.h"
#include "itemwindows/GachaSprite3d.h"
#include "itemwindows/ItemPopups.h"
#include "itemwindows/ItemTooltip.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame_buffer.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/sprite.h"
#include "render/EventKeyList.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/FrkISDK.h"
#include "shell/SoundPlayer.h"
#include "support/GachaShowFiles.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "ui/Label.h"
#include "ui/window_fixture.h"

using namespace umbtest::items;
using plat::media::AudioEngine;
using plat::scene::Vec3;

namespace {

constexpr float kFrame = 1.0f / 30;

class GachaShowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::ItemTooltipLayouts();
        const std::vector<umbtest::UiWindow> popups = umbtest::ItemPopupLayouts();
        windows.insert(windows.end(), popups.begin(), popups.end());
        WriteLayouts(windows);
        dir.write("configure/propitem.dat", BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        AudioEngine::clearCallLog();
    }
    void TearDown() override {
        root->DeleteFrame("CWndItemTooltip");
        root->DeleteFrame("CWndItemSelectResultWindow");
        umbtest::ForgetGachaShow();
        WindowTest::TearDown();
    }

    // A result window showing these items, its show started.
    CWndItemSelectResultWindow* Draw(const std::vector<int>& items, const umbtest::GachaShowFiles& files = {}) {
        umbtest::WriteGachaShow(dir, files);
        CWndItemSelectResultWindow::ShowDraw(items);
        CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::GetInstance();
        return window && window->GetCGachaLayer() ? window : nullptr;
    }
    static CGachaItemSelectAniLayer* Show() {
        CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::GetInstance();
        return window ? window->GetCGachaLayer() : nullptr;
    }
    void PassSeconds(float seconds) { host.frames(static_cast<int>(std::lround(seconds * 30)), kFrame); }
    static bool Shown(int id) {
        CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::GetInstance();
        plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
        return node && node->isVisible();
    }
    static int Plays(const std::string& file) {
        const auto played = AudioEngine::played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const AudioEngine::Played& p) {
            return p.file.find(file) != std::string::npos;
        }));
    }
    // Where a card's middle shows on the screen through the show's camera (pixels, top-left origin).
    static plat::core::Vec2 ScreenPointOf(const CGachaSprite3d* card) {
        const plat::scene::Camera* camera = Show()->GetCamera();
        const plat::scene::AABB box = card->getAABB(false);
        const Vec3 middle((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2);
        const Vec3 ndc = camera->getViewProjectionMatrix().project(middle);
        return {(ndc.x + 1) / 2 * 1280, (1 - ndc.y) / 2 * 720};
    }
};

// Five results: the cube turns with the five cards inside it while the opening sound plays; the flash
// comes at 8.5 s; at 9.5 s the cube goes, five face-down cards lie where their slots put them and the
// open-all button replaces the skip. A tap on each card flips it; the confirm comes a second after the
// last flip.
TEST_F(GachaShowTest, FiveResultsPlayTheShowAndATapFlipsEachCardBeforeTheConfirm) {
    dir.write("interface/_particle/s_card_hit_grade_5.psb", "emitter hit\nrate 20\nlife 0.5\n");
    ASSERT_NE(Draw({kSword, kMythicGem, kPotion, kRing, kArmor}), nullptr);
    CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::GetInstance();
    CGachaItemSelectAniLayer* show = Show();
    EXPECT_EQ(show->GetCardCount(), 5);
    plat::scene::Node* cube = show->getChildByTag(CGachaItemSelectAniLayer::kCubeTag);
    ASSERT_NE(cube, nullptr);
    auto* turning = dynamic_cast<CGachaSprite3d*>(cube);
    ASSERT_NE(turning, nullptr);
    ASSERT_NE(turning->getCurrentAnimation(), nullptr) << "the cube turns";
    for (int box = 1; box <= 11; ++box) {
        char name[16];
        std::snprintf(name, sizeof name, "Box%03d", box);
        EXPECT_EQ(turning->getAttachNode(name)->getChildrenCount(), box <= 5 ? 1u : 0u) << name;
    }
    // The camera draws the show alone into its frame buffer, which the layer's picture shows.
    plat::scene::Camera* camera = show->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getName(), "GachaCamera");
    EXPECT_EQ(camera->getCameraFlag(), plat::scene::CameraFlag::USER8);
    EXPECT_FLOAT_EQ(camera->getFOV(), 25);
    ASSERT_NE(camera->getFrameBufferObject(), nullptr);
    EXPECT_EQ(camera->getFrameBufferObject()->getWidth(), 1600u);
    EXPECT_EQ(camera->getFrameBufferObject()->getHeight(), 900u);
    EXPECT_EQ(show->GetResultSprite()->getTexture(), camera->getFrameBufferObject()->getTexture());
    EXPECT_FLOAT_EQ(show->GetResultSprite()->getScaleX(), 0.8f);
    EXPECT_EQ(cube->getCameraMask(), 256);
    EXPECT_EQ(show->GetCameraKeys()->GetKeyCount(), 2);

    host.frame(kFrame);
    EXPECT_EQ(Plays("sound_direct_gacha_01.mp3"), 1);
    EXPECT_FLOAT_EQ(show->GetElapsed(), 0) << "the first update only starts the sound";
    PassSeconds(4);
    EXPECT_NEAR(camera->getPosition3D().z, 700 - 200 * 120.f / 285, 30) << "the camera follows its keys";
    PassSeconds(4.4f);
    EXPECT_EQ(window->getChildByTag(CGachaItemSelectAniLayer::kFlashTag), nullptr) << "no flash before 8.5 s";
    PassSeconds(0.2f);
    EXPECT_NE(window->getChildByTag(CGachaItemSelectAniLayer::kFlashTag), nullptr) << "the flash at 8.5 s";
    EXPECT_TRUE(Shown(CWndItemSelectResultWindow::kSkip));
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(show->GetCard(slot)->isVisible()) << slot;
    PassSeconds(1.1f);
    EXPECT_TRUE(show->IsOpeningOver());
    EXPECT_EQ(show->getChildByTag(CGachaItemSelectAniLayer::kCubeTag), nullptr);
    EXPECT_EQ(Plays("sound_direct_gacha_02.mp3"), 1);
    EXPECT_TRUE(Shown(CWndItemSelectResultWindow::kOpenAll));
    EXPECT_FALSE(Shown(CWndItemSelectResultWindow::kSkip));
    EXPECT_FLOAT_EQ(camera->getPosition3D().z, 480);
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        CGachaSprite3d* card = show->GetCard(slot);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->getPosition3D(), CGachaItemSelectAniLayer::CardPosition(slot, 5));
        EXPECT_FALSE(card->getMeshByIndex(0)->visible) << "face down";
    }
    EXPECT_EQ(show->GetCard(5), nullptr);

    // Tap each card where it shows: it flips; the confirm waits for the last.
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        const plat::core::Vec2 at = ScreenPointOf(show->GetCard(slot));
        EXPECT_EQ(show->PickCard(at), slot);
        tap(at);
        host.frames(2, kFrame);
        EXPECT_TRUE(show->GetCard(slot)->isPlayTouchAnimation());
        PassSeconds(umbtest::kGachaFlipSeconds + 0.2f);
        EXPECT_TRUE(show->IsOpened(slot));
        EXPECT_TRUE(show->GetCard(slot)->getMeshByIndex(0)->visible) << "face up";
        EXPECT_TRUE(show->GetCard(slot)->GetNameLabel()->isVisible());
        if (slot < 4) { EXPECT_FALSE(Shown(CWndItemSelectResultWindow::kYes)); }
    }
    EXPECT_EQ(show->GetOpenedCount(), 5);
    PassSeconds(1.1f);
    EXPECT_TRUE(Shown(CWndItemSelectResultWindow::kYes));
    EXPECT_EQ(Plays(umbtest::kGachaFlipSound), 1) << "only the grade-5 gem plays its flip's sound";
    // Its effect event names the grade-1 effect: the gem's own grade's plays, on the card's bone.
    std::vector<std::string> effects;
    for (plat::scene::Node* child : show->GetCard(1)->getAttachNode("Bone001")->getChildren())
        if (auto* effect = dynamic_cast<FRKParticleNode3D*>(child)) effects.push_back(effect->GetFile());
    EXPECT_EQ(
        std::count_if(effects.begin(), effects.end(),
                      [](const std::string& file) { return file.find("s_card_hit_grade_5.psb") != std::string::npos; }),
        1);

    // A tap on a flipped face opens its item's tooltip.
    tap(ScreenPointOf(show->GetCard(1)));
    host.frames(2, kFrame);
    ASSERT_NE(CWndItemTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CWndItemTooltip::GetInstance()->GetItem()->GetIndex(), kMythicGem);
    // The window closes under the open tooltip: the tooltip goes with the card whose item it shows.
    root->DeleteFrame("CWndItemSelectResultWindow");
    host.frames(3, kFrame);
    EXPECT_EQ(CWndItemSelectResultWindow::GetInstance(), nullptr);
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr);
}

// How a flip ends by the card's grade and the files it finds: a low grade shows its face on the next
// frame without the flip's events, a high one plays the flip with its sound; a flip without its events
// or without its model still shows the card and reports it, and a card without a model counts as shown,
// so the result can always be confirmed.
TEST_F(GachaShowTest, EveryCardReportsItsFlipWhateverItsFilesAre) {
    const struct {
        const char* name{};
        int item{};
        umbtest::GachaShowFiles files;
        bool cardMade{};
        float flipSeconds{}; // until the card reports
        int flipSounds{};
    } cases[] = {
        {"low grade", kSword, {}, true, 2 * kFrame, 0},
        {"high grade", kMythicGem, {}, true, umbtest::kGachaFlipSeconds + 0.1f, 1},
        {"flip without events", kMythicGem, {.flipEvents = false}, true, 2 * kFrame, 0},
        {"no flip model", kMythicGem, {.flip = false}, true, 0, 0},
        {"no card model", kMythicGem, {.card = false}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* file : {"model/gui/s_equip_select_cardclick.c3b", "model/gui/s_equip_select_cardclick_1.c3b"})
            std::remove(dir.file(file).c_str());
        AudioEngine::clearCallLog();
        ASSERT_NE(Draw({c.item, kPotion}, c.files), nullptr);
        CGachaItemSelectAniLayer* show = Show();
        host.frame(kFrame);
        show->AniSkip();
        host.frames(2, kFrame);
        ASSERT_TRUE(show->IsOpeningOver());
        EXPECT_EQ(show->GetCard(0) != nullptr, c.cardMade);
        if (!c.cardMade) {
            EXPECT_TRUE(show->IsOpened(0)) << "nothing to flip counts as shown";
            EXPECT_EQ(show->GetOpenedCount(), 2);
        } else {
            EXPECT_FALSE(show->IsOpened(0));
            show->GetCard(0)->PlayTouchAnimation();
            if (c.flipSeconds > 0) {
                EXPECT_FALSE(show->IsOpened(0));
                PassSeconds(c.flipSeconds);
            }
            host.frame(kFrame);
            EXPECT_TRUE(show->IsOpened(0));
            EXPECT_EQ(show->GetOpenedCount(), 1) << "reported once";
            show->GetCard(0)->PlayTouchAnimation();
            PassSeconds(umbtest::kGachaFlipSeconds + 0.1f);
            EXPECT_EQ(show->GetOpenedCount(), 1) << "a second flip reports nothing";
            show->OpenAll();
            PassSeconds(umbtest::kGachaFlipSeconds + 0.1f);
        }
        EXPECT_EQ(Plays(umbtest::kGachaFlipSound), c.flipSounds);
        EXPECT_EQ(show->GetOpenedCount(), 2);
        PassSeconds(1.1f);
        EXPECT_TRUE(Shown(CWndItemSelectResultWindow::kYes));
        root->DeleteFrame("CWndItemSelectResultWindow");
        host.frame(kFrame);
        umbtest::ForgetGachaShow();
    }
}

// Once the card is turned its back dissolves: the factor rises from 0.57 by 0.1 a second and the back
// goes once it passes 0.99, about 4.2 s later.
TEST_F(GachaShowTest, AFlippedCardsBackDissolvesAndGoes) {
    ASSERT_NE(Draw({kSword, kPotion}), nullptr);
    CGachaItemSelectAniLayer* show = Show();
    show->AniSkip();
    host.frames(2, kFrame);
    CGachaSprite3d* card = show->GetCard(0);
    ASSERT_NE(card->GetErosionState(), nullptr);
    EXPECT_NE(card->GetErosionState()->getGLProgram()->getUniform("ErosionFactor"), nullptr);
    EXPECT_NE(card->GetErosionState()->getGLProgram()->getUniform("u_ErosionTex"), nullptr);
    EXPECT_FLOAT_EQ(card->GetErosionFactor(), CGachaSprite3d::kErosionStart);
    card->PlayTouchAnimation();
    host.frames(2, kFrame);
    PassSeconds(2);
    EXPECT_NEAR(card->GetErosionFactor(), 0.77f, 0.02f);
    EXPECT_TRUE(card->GetBackOverlay()->isVisible());
    PassSeconds(2.4f);
    EXPECT_GT(card->GetErosionFactor(), 0.99f);
    EXPECT_FALSE(card->GetBackOverlay()->isVisible());
}

// A card that goes while its earlier animation waits for its stop (the flip started over it) leaves
// nothing behind: the fixture's tear-down counts what outlives the test.
TEST_F(GachaShowTest, ACardGoneWhileItsLastAnimationStopsLeavesNothingBehind) {
    ASSERT_NE(Draw({kMythicGem, kPotion}), nullptr);
    Show()->AniSkip();
    host.frames(2, kFrame);
    CGachaSprite3d* card = Show()->GetCard(0);
    ASSERT_TRUE(card->PlayAnimation(CGachaItemSelectAniLayer::kCubeAnimation, true));
    card->PlayTouchAnimation();
    EXPECT_NE(card->getActionByTag(CGachaSprite3d::kStoppingTag), nullptr) << "the earlier one waits for its stop";
    root->DeleteFrame("CWndItemSelectResultWindow");
    host.frame(kFrame);
}

// One card skips the cube at once and stands alone in the middle; more stand in their slots, lowered.
// The show's particles draw through its own camera; when the show goes the particle kit draws with the
// engine's default camera again.
TEST_F(GachaShowTest, TheShowGoingGivesTheParticleKitTheDefaultCameraBack) {
    ASSERT_NE(Draw({kSword, kPotion}), nullptr);
    ASSERT_NE(_frkcamera, nullptr);
    FrkISDK::GetInstance()->SetDrawCamera(Show()->GetCamera());
    ASSERT_EQ(_frkcamera->GetEngineCamera(), Show()->GetCamera());
    root->DeleteFrame("CWndItemSelectResultWindow");
    plat::core::PoolManager::drain();
    EXPECT_EQ(_frkcamera->GetEngineCamera(), plat::scene::Camera::getDefaultCamera());
}

TEST_F(GachaShowTest, CardsStandInTheirSlots) {
    EXPECT_EQ(CGachaItemSelectAniLayer::CardPosition(0, 1), Vec3(0, -30, 220));
    const struct {
        int slot{};
        Vec3 at;
    } cases[] = {{0, {70, 10, 0}}, {3, {-130, 0, 0}}, {9, {-150, -80, 0}}, {10, {0, 0, 150}}};
    for (const auto& c : cases) EXPECT_EQ(CGachaItemSelectAniLayer::CardPosition(c.slot, 11), c.at) << c.slot;
    ASSERT_NE(Draw({kRing}), nullptr);
    host.frames(3, kFrame);
    EXPECT_TRUE(Show()->IsOpeningOver()) << "a single card skips the cube";
    EXPECT_EQ(Show()->GetCard(0)->getPosition3D(), Vec3(0, -30, 220));
}

// The camera file: keys in file order from "EventNode" elements of the root and of nested "camera"
// elements; other elements skipped; a missing or unreadable attribute keeps its default; a kind of
// interpolation the key list does not know reads as the default; a key going back in frames and nesting
// past the bound are skipped.
TEST_F(GachaShowTest, TheCameraFileGivesTheKeysItsNodesSpell) {
    ASSERT_NE(Draw({kSword, kPotion}), nullptr);
    CGachaItemSelectAniLayer* show = Show();
    auto read = [show](const std::string& text) {
        show->GetCameraKeys()->ReleaseAniKeyList();
        TiXmlDocument doc;
        doc.Parse(text.c_str());
        return show->ReadCameraAniWithXMLDoc(doc);
    };
    ASSERT_TRUE(
        read("<x><EventNode frame=\"4\" posX=\"1.5\" posY=\"oops\" opacity=\"300\" blendPos=\"9\" blendRot=\"7\" "
             "visible=\"false\" camerafov=\"30\" soundName=\"a.mp3\" callbackName=\"go\"/>"
             "<other><EventNode frame=\"99\"/></other>"
             "<camera><camera><EventNode frame=\"8\"/></camera></camera><EventNode/></x>"));
    CEventKeyList* keys = show->GetCameraKeys();
    ASSERT_EQ(keys->GetKeyCount(), 2) << "the last node has no frame: it would go back";
    const CEventKey* first = keys->GetKey(0);
    EXPECT_EQ(first->nFrame, 4);
    EXPECT_FLOAT_EQ(first->vPos.x, 1.5f);
    EXPECT_FLOAT_EQ(first->vPos.y, 0) << "an unreadable number keeps its default";
    EXPECT_EQ(first->nOpacity, 300);
    EXPECT_EQ(first->anBlendType[EVENTSCENEKEY::VEC3DATA_POS], 3) << "no such interpolation";
    EXPECT_EQ(first->anBlendType[EVENTSCENEKEY::VEC3DATA_ROT], 7);
    EXPECT_FALSE(first->bVisible);
    EXPECT_FLOAT_EQ(first->fCameraFov, 30);
    EXPECT_EQ(first->strSoundName, "a.mp3");
    EXPECT_EQ(first->strCallbackName, "go");
    EXPECT_EQ(keys->GetKey(1)->nFrame, 8) << "nested camera elements are read";
    ASSERT_TRUE(read("<x><EventNode/></x>"));
    ASSERT_EQ(keys->GetKeyCount(), 1);
    const CEventKey* bare = keys->GetKey(0);
    EXPECT_EQ(bare->nFrame, -1);
    EXPECT_EQ(bare->nOpacity, 255);
    EXPECT_TRUE(bare->bVisible);
    EXPECT_FLOAT_EQ(bare->fCameraFov, 60);
    EXPECT_EQ(bare->anBlendType[EVENTSCENEKEY::VEC3DATA_POS], 3);

    std::string deep = "<x>";
    for (int i = 0; i < 40; ++i) deep += "<camera>";
    deep += "<EventNode frame=\"1\"/>";
    for (int i = 0; i < 40; ++i) deep += "</camera>";
    EXPECT_TRUE(read(deep + "</x>"));
    EXPECT_EQ(keys->GetKeyCount(), 0) << "too deep: skipped";
    EXPECT_FALSE(read("")) << "no root";
    EXPECT_FALSE(show->ReadCameraAni("model/gui/none.xml"));
}

// The redraw is offered when some card is above grade 4 and the transform cards offer it; a new show
// starts without the offer of the one before.
TEST_F(GachaShowTest, TheRedrawIsOfferedForAHighGradeWhileTheTransformCardsOfferIt) {
    const struct {
        std::vector<int> items;
        bool offered;
        bool shown;
    } cases[] = {
        {{kSword, kPotion}, true, false}, {{kSword, kMythicGem}, true, true}, {{kMythicGem, kPotion}, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items[1]);
        CTransForm::GetInstance()->SetShowRedrawBtn(true);
        ASSERT_NE(Draw(c.items), nullptr);
        EXPECT_FALSE(CTransForm::GetInstance()->GetShowRedrawBtn()) << "an earlier offer is gone";
        CTransForm::GetInstance()->SetShowRedrawBtn(c.offered);
        EXPECT_EQ(Show()->IsShowRedrawBtn(), c.shown);
    }
    CTransForm::DestroyInstance();
}

TEST(GachaGradeColour, EachGradeNamesItsColour) {
    const struct {
        int grade;
        const char* key;
    } cases[] = {{0, "white"},  {1, "white"},  {2, "white"}, {3, "green"}, {4, "blue"},
                 {5, "purple"}, {6, "orange"}, {7, "red"},   {8, "white"}};
    for (const auto& c : cases) EXPECT_EQ(GetItemGradeColorString(c.grade), c.key) << c.grade;
}

} // namespace
