// The pet screens played as the player plays them: the list's grades and pages, the cards, the info
// page with its skeleton, the quick slots, the synthesis choice and its request, the result popup, the
// collections and the quick popup.
#include "growth/pet_window_fixture.h"

#include <algorithm>
#include <set>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TextBox.h"
#include "data/PropQuickSetting.h"
#include "growth/NetMsgTransForm.h"
#include "growth/TransForm.h"
#include "growth/deliver.h"
#include "hud/WndRightPotionSetting.h"
#include "itemuse/ItemControl.h"
#include "platform/core/clock.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/director.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/renderer.h"
#include "platform/spine/skeleton_animation.h"
#include "render/AniSpritePack.h"
#include "render/ShaderSprite.h"
#include "support/FieldWindowLayouts.h"
#include "support/GameConnection.h"
#include "support/Golden.h"
#include "support/PictureCut.h"
#include "support/QuestTableWriter.h"
#include "support/RoadPackets.h"
#include "ui/BaseControl.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"

using namespace umbtest;

// The same list is filtered in two ways, by grade tab and by sub-tab. Info under one grade also
// lists pets not owned, quick lists owned pets, and synthesis lists pets with at least one spare
// copy.
TEST_F(PetWindowTest, GradeTabsListOwnedPetsFirstInPagesOfNine) {
    OwnPets();
    ASSERT_NE(OpenPets(), nullptr);
    CTabPetList* list = List();
    ASSERT_NE(list, nullptr);
    // Grade 3 has twelve pets in the table: 1 to 7 owned, and 8, 9, 10, 11 and 13 not. Pages of
    // nine split them into 9 and 3, hence "1/2". The other rows fit on one page, where the page
    // label is hidden.
    const struct {
        const char* what;
        int tab;    // 0: stay on the info page
        int subTab; // the sub-tab's control
        int grade;
        std::vector<int> page1;
        std::string label; // "" when the page controls are hidden
    } cases[] = {
        {"all grades: owned only, grade 4 before 3 before 2", 1686, 1696, 0, {20, 1, 2, 3, 4, 5, 6, 7, 30}, ""},
        {"grade 3 under info: seven owned, then the unowned", 1694, 1696, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "1/2"},
        {"grade 5 under info: only an unowned pet", 1692, 1696, 5, {40}, ""},
        {"grade 3 under quick: owned only", 1694, 1697, 3, {1, 2, 3, 4, 5, 6, 7}, ""},
        {"grade 3 under synthesis: owned twice or more", 1694, 1687, 3, {1, 2, 4}, ""},
        {"all under synthesis", 1686, 1687, 0, {20, 1, 2, 4, 30}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sub-tab is tapped before the grade, so the grade is applied to the list the row is
        // about, whatever the row before had left chosen.
        TapControl(list, c.subTab);
        TapControl(list, c.tab);
        EXPECT_EQ(list->GetGradeFilter(), c.grade);
        EXPECT_EQ(PageIds(), c.page1);
        EXPECT_EQ(Shown(list, CTabPetList::kPage), !c.label.empty());
        if (!c.label.empty()) {
            EXPECT_EQ(LabelOf(list, CTabPetList::kPage), c.label);
            EXPECT_FALSE(Shown(list, CTabPetList::kPrev)) << "no page before the first";
            EXPECT_TRUE(Shown(list, CTabPetList::kNext));
        }
    }
    // The second page of grade 3 under info: the last three unowned pets.
    TapControl(list, 1696);
    TapControl(list, 1694);
    TapControl(list, CTabPetList::kNext);
    // Pets 8 and 9 filled the last two places of the first page, so the second starts with pet 10.
    // On the last page the two arrows swap their visibility.
    EXPECT_EQ(PageIds(), (std::vector<int>{10, 11, 13}));
    EXPECT_EQ(LabelOf(list, CTabPetList::kPage), "2/2");
    EXPECT_TRUE(Shown(list, CTabPetList::kPrev));
    EXPECT_FALSE(Shown(list, CTabPetList::kNext));
}

// The first half compares cards in their different states, the second follows one owned card's
// figure over 40 frames, and the end empties a card that had shown a grey still.
TEST_F(PetWindowTest, CardsShowSpareCopiesAndGreyTheUnowned) {
    OwnPets();
    ASSERT_NE(OpenPets(), nullptr);
    TapControl(List(), 1694);
    // The label shows the copies beyond the first: three copies give "2", two give "1", and a
    // single one hides the label. Seven pets are owned in this grade, so index 7 is the first
    // unowned card.
    const struct {
        int index, pet;
        const char* count; // "" hidden
        bool grey, animating;
    } cases[] = {
        {0, 1, "2", false, true}, // three copies
        {1, 2, "1", false, true},
        {2, 3, "", false, true}, // one copy: no spare
        {7, 8, "", true, false}, // not owned: the dark still, no animation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pet);
        CPanelPetCard* card = List()->GetCard(c.index);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetPetId(), c.pet);
        EXPECT_EQ(Shown(card, CPanelPetCard::kCount), *c.count != 0);
        if (*c.count) { EXPECT_EQ(LabelOf(card, CPanelPetCard::kCount), c.count); }
        EXPECT_EQ(card->IsGray(), c.grey);
        EXPECT_EQ(card->IsAnimating(), c.animating);
    }
    // An owned card's figure advances frame by frame on its colour sprite, which shows the frame the
    // animation is on after every update, also after updates while it was hidden.
    CPanelPetCard* owned = List()->GetCard(0);
    CShaderSpriteColor* colour = owned->GetColorSprite();
    ASSERT_NE(colour, nullptr);
    // The colour sprite is a separate node from the animation, so it has to be given the frame's
    // texture rectangle and position after each step. Both are compared, because a sprite that
    // fell behind could still match in one of them.
    const auto showsTheFrame = [&] {
        const CSprite* frame = owned->GetAnimation()->GetSprite();
        return frame && colour->getTextureRect() == frame->GetTextureRect() &&
               colour->getPosition() == owned->GetAnimation()->getPosition();
    };
    std::set<float> frames;
    for (int n = 0; n < 40; ++n) {
        host.frame(1.0f / 30);
        frames.insert(owned->GetAnimation()->GetFrame());
        // The check comes before the visibility is switched, so it sees the state the frame ran
        // with. At n = 20 the sprite is hidden, update 21 passes unseen and shows it again, and n
        // = 22 is checked: the first visible update after a hidden one must already match.
        if (colour->isVisible()) { EXPECT_TRUE(showsTheFrame()) << "frame " << n; }
        // From frame 20 it is hidden for every other update.
        if (n >= 20) colour->setVisible(n % 2 == 1);
    }
    EXPECT_GT(frames.size(), 1u) << "the figure plays on";
    EXPECT_TRUE(owned->GetAnimation()->GetStatus()) << "and keeps running";
    // Emptying a grey card takes its still away.
    CPanelPetCard* grey = List()->GetCard(7);
    // The card keeps its node and loses its pet: the grey still and the pet data have to go
    // together, or the place would show a picture without a pet behind it.
    grey->SetEmptyCard(CPanelPetCard::kModeList);
    EXPECT_FALSE(grey->IsGray());
    EXPECT_EQ(grey->GetPetData(), nullptr);
}

// The choice is followed through its rules: the first pet fixes the grade, each tap uses up one
// spare copy, four slots enable the request, and a slot can be given back. The page order is 20,
// 1, 2, 4, 30, so card 1 is pet 1 and not pet 20.
TEST_F(PetWindowTest, SynthesisChoiceKeepsOneGradeAndOneCopyOfEveryPet) {
    OwnPets();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    ASSERT_NE(OpenPets(), nullptr);
    CTabPetList* list = List();
    TapControl(list, 1687);
    CTabPetListSynthesis* synthesis = CTabPetListSynthesis::GetInstance();
    ASSERT_NE(synthesis, nullptr);
    // The button is held as a base control because only its enabled state is read. It has to be
    // off with fewer than four pets and on with exactly four.
    auto* send = dynamic_cast<CBaseControl*>(synthesis->GetNodeAt(CTabPetListSynthesis::kSynthesis));
    ASSERT_NE(send, nullptr);
    // All grades: 20 (grade 4), 1, 2, 4 (grade 3), 30 (grade 2).
    ASSERT_EQ(PageIds(), (std::vector<int>{20, 1, 2, 4, 30}));
    TapCard(list->GetCard(1)); // pet 1: grade 3 fixed
    TapCard(list->GetCard(0)); // grade 4 refused
    EXPECT_EQ(s_toasts, (std::vector<std::string>{"같은 등급의 펫을 선택해 주세요."}));
    EXPECT_EQ(s_toastColours.back(), plat::core::Color3B(255, 162, 2));
    EXPECT_EQ(list->GetSynthesisSlots(), (std::vector<int>{1, 0, 0, 0})) << "the slots stay as they were";
    // Pet 1 has three copies and so two spares. The first tap used one, this one uses the other; a
    // third finds none and is ignored without a notice, so the toast count stays at 1.
    TapCard(list->GetCard(1)); // pet 1's second spare
    EXPECT_EQ(list->GetCard(1)->GetRealCount(), 0);
    EXPECT_FALSE(Shown(list->GetCard(1), CPanelPetCard::kCount)) << "no spare left";
    TapCard(list->GetCard(1)); // none left: silence
    EXPECT_EQ(s_toasts.size(), 1u);
    TapCard(list->GetCard(2));
    EXPECT_FALSE(send->IsEnabled()) << "three chosen";
    TapCard(list->GetCard(3));
    EXPECT_EQ(list->GetSynthesisSlots(), (std::vector<int>{1, 1, 2, 4}));
    EXPECT_TRUE(send->IsEnabled());
    // Card 4 is pet 30 of grade 2, so it breaks the grade rule as well. The notice about the full
    // slots is the one shown, which means the slots are checked before the grade.
    TapCard(list->GetCard(4)); // a fifth
    EXPECT_EQ(s_toasts.back(), "합성카드를 모두 선택하셨습니다.");
    // Taking one copy of pet 1 out gives the list card its copy back and disables the request.
    TapCard(synthesis->GetCard(1));
    // The emptied slot stays a gap and the pets behind it do not move up. The next tap on pet 1
    // fills that gap, which is why the request lists 1, 1, 2, 4 again.
    EXPECT_EQ(list->GetSynthesisSlots(), (std::vector<int>{1, 0, 2, 4}));
    EXPECT_EQ(list->GetCard(1)->GetRealCount(), 1);
    EXPECT_FALSE(send->IsEnabled());
    TapCard(list->GetCard(1));
    auto* check = dynamic_cast<CCheckControl*>(synthesis->GetNodeAt(CTabPetListSynthesis::kResultCheck));
    ASSERT_NE(check, nullptr);
    TapNode(check);
    ASSERT_TRUE(check->GetCheck());
    TapNode(send);
    // The ticked box leaves no trace in the request: the body holds the count 4 and the four ids
    // in slot order.
    ExpectReceived(game, {{2948, {4, 0, 1, 0, 1, 0, 2, 0, 4, 0}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

// The automatic choice counts spare copies grade by grade, starting with the lowest, and takes the
// first grade that offers four.
TEST_F(PetWindowTest, AutomaticChoiceTakesTheLowestGradeWithFourSpares) {
    CPetManager* pets = CPetManager::GetInstance();
    // Five copies of pet 30 are four spares, enough in grade 2 alone. In the second row the spares
    // are 1 + 2 + 1 = 4, giving 1, 2, 2, 4. In the third there is one spare in grade 3 and two in
    // grade 2, so no grade reaches four and the slots stay empty.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> owned;
        std::vector<int> slots;
        bool refused;
    } cases[] = {
        {"grade 2 before grade 3", {{1, 5}, {30, 5}}, {30, 30, 30, 30}, false},
        {"spares of several pets of one grade", {{1, 2}, {2, 3}, {4, 2}}, {1, 2, 2, 4}, false},
        {"too few", {{1, 2}, {30, 3}}, {0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh manager per row keeps the copies of the row before from adding spares. The old
        // window has already been deleted at the end of the loop, so it is not left with the
        // destroyed manager.
        CPetManager::DestroyInstance();
        pets = CPetManager::GetInstance();
        for (const auto& [id, count] : c.owned) pets->UpdatePet(id, count);
        s_toasts.clear();
        ASSERT_NE(OpenPets(), nullptr);
        TapControl(List(), 1687);
        TapControl(CTabPetListSynthesis::GetInstance(), CTabPetListSynthesis::kAuto);
        EXPECT_EQ(List()->GetSynthesisSlots(), c.slots);
        EXPECT_EQ(s_toasts.size(), c.refused ? 1u : 0u);
        if (c.refused) { EXPECT_EQ(s_toasts.back(), "합성을 위한 펫이 부족합니다."); }
        // The window is deleted by name and two frames run, so the next row opens a new one with
        // empty slots.
        root->DeleteFrame("CWndPetWindow");
        host.frames(2, 1.0f / 30);
    }
}

// The page is followed from the first pet shown to the summon: an owned pet with its playing
// skeleton, an unowned one as a silhouette, back to the owned one, and then the request. The
// scrolls are given before the window opens, so the page shows "2" at once.
TEST_F(PetWindowTest, InfoPageShowsTheSkeletonOrTheSilhouetteAndSummons) {
    OwnPets();
    GiveScrolls(2);
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    ASSERT_NE(OpenPets(), nullptr);
    CTabPetListInfo* info = CTabPetListInfo::GetInstance();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetShowPet()->petId, 20) << "the first card is chosen at once";
    // Changing the grade also changes the shown pet: the page moves from pet 20 to the first card
    // of the new list.
    TapControl(List(), 1694);
    ASSERT_EQ(info->GetShowPet()->petId, 1);
    plat::spine::SkeletonAnimation* skeleton = info->GetView().GetSkeleton();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimation()->getName(), "idle");
    EXPECT_TRUE(skeleton->getCurrent(0)->getLoop());
    EXPECT_TRUE(skeleton->isVisible());
    EXPECT_EQ(LabelOf(info, CTabPetListInfo::kName), "Ash");
    EXPECT_EQ(LabelOf(info, CTabPetListInfo::kScrolls), "2");
    EXPECT_TRUE(Shown(info, CTabPetListInfo::kSummon));
    EXPECT_TRUE(Shown(info, 1404) && Shown(info, 1408)) << "two option rows";
    EXPECT_FALSE(Shown(info, 1410));
    // The skeleton fits the 300 x 240 view: scaled, its box fills one side of it (its pose now moves
    // a little from the setup pose the scale was taken from).
    const plat::core::Rect box = skeleton->getPoseBoundsLocal();
    // The box is measured without the scale, so it is multiplied by it. The larger of the two
    // ratios is the side that fills the view: a value near 1 means that side fits and the other
    // stays within its limit.
    const float fill =
        std::max(box.size.width * skeleton->getScale() / 300, box.size.height * skeleton->getScale() / 240);
    EXPECT_NEAR(fill, 1.0f, 0.03f);
    // The names are kept in the test because the view is gone when they are used again at the end,
    // to check that closing the window released the pictures from the cache.
    const std::vector<std::string> names = info->GetView().GetTextureNames();
    ASSERT_EQ(names.size(), 1u) << "no second page file";
    EXPECT_NE(plat::gfx::TextureCache::getInstance()->getTextureForKey(names[0]), nullptr);
    EXPECT_TRUE(plat::gfx::TextureCache::getInstance()->isPngPremultiplied()) << "the switch is back on";

    // An unowned pet: the silhouette, drawn once into a render texture, no summon button.
    TapCard(List()->GetCard(7));
    EXPECT_EQ(info->GetShowPet()->petId, 8);
    ASSERT_NE(info->GetView().GetSilhouette(), nullptr);
    // The skeleton is only hidden and not removed, as it is the source the silhouette is drawn
    // from.
    EXPECT_FALSE(info->GetView().GetSkeleton()->isVisible());
    EXPECT_TRUE(info->GetView().HoldsRenderTarget()) << "its picture lives while it shows";
    EXPECT_FALSE(Shown(info, CTabPetListInfo::kSummon));
    EXPECT_FALSE(Shown(info, CTabPetListInfo::kScrolls));
    // Counted while the silhouette still holds its render texture, so the smaller number after the
    // tap on an owned pet shows that it was released.
    const size_t targets = plat::scene::RenderTexture::all().size();
    TapCard(List()->GetCard(0));
    EXPECT_EQ(info->GetView().GetSilhouette(), nullptr);
    EXPECT_LT(plat::scene::RenderTexture::all().size(), targets) << "the silhouette's render texture went with it";

    // Summon: the request with the pet's id, and the window closes.
    TapControl(info, CTabPetListInfo::kSummon);
    // The request goes out with the tap, and two frames pass before the window is expected to be
    // gone.
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndPetWindow::GetInstance(), nullptr);
    EXPECT_EQ(plat::gfx::TextureCache::getInstance()->getTextureForKey(names[0]), nullptr)
        << "the page's pictures went";
    ExpectReceived(game, {{2944, {1, 0}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

// Unowned pets shown one after another draw into the one render texture of the view's size and keep its
// grey sprite: each shows the same dark grey look of its own drawing (the frame's picture of it as the
// golden holds it); an owned pet, a new size and the closed window let the render texture go.
TEST_F(PetWindowTest, SilhouettesOfOneSizeDrawIntoOneRenderTexture) {
    CShaderSprite::CreateCustomShader(); // as the launch makes the programs
    ASSERT_TRUE(host.enableRendering());
    OwnPets();
    // Other parts of the stage may hold render textures too, so all later counts are compared with
    // this number and not with 0 or 1.
    const size_t targetsBefore = plat::scene::RenderTexture::all().size();
    ASSERT_NE(OpenPets(), nullptr);
    CTabPetListInfo* info = CTabPetListInfo::GetInstance();
    ASSERT_NE(info, nullptr);
    TapControl(List(), 1694);
    ASSERT_EQ(info->GetShowPet()->petId, 1) << "an owned pet first";
    ASSERT_EQ(plat::scene::RenderTexture::all().size(), targetsBefore);

    // The silhouette as the frame shows it: the grey sprite of the render texture's picture on the page,
    // and the texture's own capture (cleared to transparent, then the skeleton: every pet here has the
    // same one, so the same commands each time). Returns its texture's name.
    size_t skeletonCommands = 0;
    // Checks one silhouette from the sprite on the page down to the picture of the frame, and
    // returns the texture's name so callers can tell reuse from a new one. The lambda returns a
    // value, so gtest's fatal assertions cannot be used in it; missing objects are reported with
    // ADD_FAILURE and an empty name.
    auto silhouetteLook = [&](int petId, int width, int height, bool sampleSize = true) -> std::string {
        EXPECT_EQ(info->GetShowPet()->petId, petId);
        CShaderSprite* grey = info->GetView().GetSilhouette();
        if (!grey) {
            ADD_FAILURE() << "no silhouette";
            return {};
        }
        // Nodes are compared by serial number here and in the draw list, so the check asks whether
        // it is the same node without needing the two pointer types to match.
        EXPECT_TRUE(grey->getParent() && grey->getParent()->serial() == info->serial());
        EXPECT_EQ(grey->getLocalZOrder(), 1);
        EXPECT_EQ(grey->getPosition(), info->GetView().GetViewPoint());
        EXPECT_EQ(grey->getAnchorPoint(), plat::core::Vec2(0.5f, 0));
        EXPECT_TRUE(grey->isFlippedY());
        EXPECT_EQ(grey->GetShaderType(), 10) << "the darkened grey";
        EXPECT_FALSE(info->GetView().GetSkeleton()->isVisible()) << "the skeleton shows only in the picture";
        const plat::gfx::Texture2D* texture = grey->getTexture();
        const plat::scene::RenderTexture* target = plat::scene::RenderTexture::forTexture(texture);
        if (!target) {
            ADD_FAILURE() << "the grey sprite does not show a render texture";
            return {};
        }
        EXPECT_EQ(texture->getPixelsWide(), width);
        EXPECT_EQ(texture->getPixelsHigh(), height);
        EXPECT_TRUE(target->isCaptureCleared());
        EXPECT_EQ(target->getCapturedClearColor(), plat::core::Color4F(0, 0, 0, 0));
        EXPECT_FALSE(target->capture().empty()) << "the skeleton drawn into it";
        // The first silhouette sets the expected number of commands. If a later drawing were added
        // to the old one without clearing, the capture would grow and the comparison would fail.
        if (skeletonCommands == 0) skeletonCommands = target->capture().size();
        EXPECT_EQ(target->capture().size(), skeletonCommands) << "cleared before each drawing";
        // The tap only prepares the sprite. A frame has to run before the renderer's draw list and
        // the picture contain it.
        host.frame(1.0f / 30);
        const auto& drawn = plat::scene::Director::getInstance()->getRenderer()->drawList();
        const auto shown = std::find_if(drawn.begin(), drawn.end(), [&](const plat::scene::DrawCommand& c) {
            return c.node && c.node->serial() == grey->serial();
        });
        if (shown == drawn.end()) {
            ADD_FAILURE() << "the frame does not draw the silhouette";
        } else {
            EXPECT_TRUE(shown->texture && shown->texture->getDebugName() == texture->getDebugName());
            EXPECT_EQ(shown->extras().program, CShaderSprite::GetShaderKey(10));
        }
        // The golden holds the picture at the usual 340 x 280, so the call with the wider margin
        // leaves this comparison out.
        if (sampleSize) {
            EXPECT_TRUE(umbtest::matchesGolden(umbtest::Cut(umbtest::readPicture(*host.renderer()), grey),
                                               "pet_silhouette.png", 8));
        }
        return texture->getDebugName();
    };

    // The eighth and ninth cards are unowned: one render texture, drawn anew for each.
    const struct { int card, petId; } unowned[] = {{7, 8}, {8, 9}, {7, 8}};
    std::string name;
    for (const auto& c : unowned) {
        SCOPED_TRACE(c.petId);
        // The counter is read before each tap, so + 1 means the silhouette was drawn once for this
        // tap: not skipped because a texture was already there, and not drawn twice.
        const int drawn = info->GetView().GetSilhouettesDrawn();
        TapCard(List()->GetCard(c.card));
        EXPECT_EQ(info->GetView().GetSilhouettesDrawn(), drawn + 1);
        // The texture is the 300 x 240 view plus a margin of 20 on each side, which gives 340 x
        // 280.
        const std::string shown = silhouetteLook(c.petId, 300 + 40, 240 + 40);
        if (name.empty()) name = shown;
        EXPECT_EQ(shown, name) << "the same render texture";
        EXPECT_EQ(plat::scene::RenderTexture::all().size(), targetsBefore + 1);
    }
    // A redraw of the shown pet draws into it again.
    info->GetView().RedrawSilhouette(info);
    // The pet and the size are unchanged, so a redraw has to keep the texture's name and leave the
    // number of render textures as it was.
    EXPECT_EQ(silhouetteLook(8, 340, 280), name);
    EXPECT_EQ(plat::scene::RenderTexture::all().size(), targetsBefore + 1);

    // An owned pet lets it go; the next unowned one draws into a new one.
    TapCard(List()->GetCard(0));
    EXPECT_EQ(info->GetView().GetSilhouette(), nullptr);
    EXPECT_FALSE(info->GetView().HoldsRenderTarget());
    EXPECT_EQ(plat::scene::RenderTexture::all().size(), targetsBefore);
    TapCard(List()->GetCard(8));
    const std::string again = silhouetteLook(9, 340, 280);
    // The first texture was released with the owned pet, so the next silhouette must come with
    // another name. The new name is kept as the one to compare with after the change of size.
    EXPECT_NE(again, name);

    // A wider margin: a render texture of the new size takes the old one's place.
    info->GetView().SetStyle(0, 30);
    // The new margin is seen with the next silhouette drawn: 30 on each side makes 360 x 300. The
    // total stays at one above the start, so the old texture was released and not kept beside the
    // new one.
    TapCard(List()->GetCard(7));
    EXPECT_NE(silhouetteLook(8, 300 + 60, 240 + 60, false), again);
    EXPECT_EQ(plat::scene::RenderTexture::all().size(), targetsBefore + 1);

    root->DeleteFrame("CWndPetWindow");
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(plat::scene::RenderTexture::all().size(), targetsBefore) << "the closed window's went";
}

// The summon button is tapped three times and one request arrives: the first tap fails for want of
// a scroll, the second is cancelled at the question, and the third is confirmed. The shown pet is
// 20 throughout, the first card of the list.
TEST_F(PetWindowTest, SummonRefusalsAndTheTrialQuestion) {
    OwnPets();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    ASSERT_NE(OpenPets(), nullptr);
    CTabPetListInfo* info = CTabPetListInfo::GetInstance();
    TapControl(info, CTabPetListInfo::kSummon);
    EXPECT_EQ(s_toasts, (std::vector<std::string>{"펫 소환서가 없습니다."}));
    ASSERT_NE(CWndPetWindow::GetInstance(), nullptr) << "nothing sent, the window stays";
    GiveScrolls(1);
    // The keep flag is what brings up the question. Without it a summon with a scroll in the bag
    // goes straight to the server, as in the info page test.
    CPetManager::GetInstance()->SetKeep(true);
    TapControl(info, CTabPetListInfo::kSummon);
    ASSERT_NE(CFrameLayer::FindFrame(1005), nullptr) << "the question";
    // Cancel has to leave both the window and the scroll's use open, since the same button is
    // tapped again right afterwards.
    TapControl(CFrameLayer::FindFrame(1005), CWndAlert::ALERT_CANCEL);
    host.frames(2, 1.0f / 30);
    EXPECT_NE(CWndPetWindow::GetInstance(), nullptr) << "Cancel keeps it";
    TapControl(info, CTabPetListInfo::kSummon);
    ASSERT_NE(CFrameLayer::FindFrame(1005), nullptr);
    TapControl(CFrameLayer::FindFrame(1005), CWndAlert::ALERT_OK);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndPetWindow::GetInstance(), nullptr);
    ExpectReceived(game, {{2944, {20, 0}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

// Placing a pet takes two taps: one on a list card arms it, one on a slot puts it there. Without
// an armed pet, taps on a slot select it and then empty it. The results are read from the store as
// well as from the cards, because both have to agree.
TEST_F(PetWindowTest, QuickSlotsTakeTheArmedPetAndKeepItInOneSlot) {
    OwnPets();
    // Pet 2 is put into slot 1 before the window opens, so the page has to show it from the stored
    // slots. It also gives the later move a place to leave.
    CPetManager::GetInstance()->SetPetQuick(2, 1);
    ASSERT_NE(OpenPets(), nullptr);
    CTabPetList* list = List();
    TapControl(list, 1694);
    TapControl(list, 1697);
    CTabPetListQuick* quick = CTabPetListQuick::GetInstance();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->GetCard(1)->GetPetId(), 2);
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    // Arm with pet 2 (the second card), then put it in slot 5: slot 1 empties.
    TapCard(list->GetCard(1));
    EXPECT_TRUE(quick->IsQuickReady());
    EXPECT_EQ(LabelOf(quick, 1371), "Bram");
    TapCard(quick->GetCard(4));
    // One placement uses up the armed pet, so a second tap on a slot cannot place it again. The
    // marks on the list cards go with it.
    EXPECT_FALSE(quick->IsQuickReady());
    EXPECT_EQ(store->getIntegerForKey("4242_pet_quick_slot_4"), 2);
    EXPECT_EQ(store->getIntegerForKey("4242_pet_quick_slot_1"), 0) << "a pet sits in one slot";
    EXPECT_EQ(quick->GetCard(4)->GetPetId(), 2);
    EXPECT_EQ(quick->GetCard(1)->GetPetData(), nullptr);
    for (int i = 0; i < CTabPetList::kCards; ++i) EXPECT_FALSE(list->GetCard(i)->GetSelect()) << i;
    // Not armed: a first tap on the filled slot selects it, a second empties it.
    TapCard(quick->GetCard(4));
    // The first tap only selects, and the store still holds pet 2. A stray tap therefore does not
    // empty a slot; the second tap writes 0, the value of an empty slot.
    EXPECT_TRUE(quick->GetCard(4)->GetSelect());
    EXPECT_EQ(store->getIntegerForKey("4242_pet_quick_slot_4"), 2);
    TapCard(quick->GetCard(4));
    EXPECT_EQ(store->getIntegerForKey("4242_pet_quick_slot_4"), 0);
    EXPECT_EQ(quick->GetCard(4)->GetPetData(), nullptr);
    // An empty slot only loses its mark.
    TapCard(quick->GetCard(0));
    EXPECT_FALSE(quick->GetCard(0)->GetSelect());
}

// A gain opens the popup only after something has armed it, either a synthesis or an item that
// grants a pet. Both ways run in one window session, so the second row also shows that the banner
// of the first is not carried over.
TEST_F(PetWindowTest, AnArmedGainOpensTheResultPopupWithItsBanner) {
    OwnPets();
    ASSERT_NE(OpenPets(), nullptr);
    CNetMsgServantPet* handler = CNetMsgServantPet::GetInstance();
    // The fixture binds no message codes, so a test that delivers pet messages has to do it before
    // the first delivery.
    handler->AddMessage();
    const struct {
        const char* what;
        bool synthesis; // else a pet-granting item
        bool banner;
    } cases[] = {{"a synthesis with the box ticked", true, true}, {"a pet-granting item", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.synthesis)
            handler->SendPetSynthesis({1, 1, 2, 4}, true);
        else
            handler->ShowPetRewardData();
        // 2950: result 0, pet 20, two copies now.
        Deliver(2950, {0, 20, 0, 3, 0});
        host.frames(3, 1.0f / 30);
        auto* popup = CWndSynthesisResultPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        auto* card = dynamic_cast<CPanelPetCard*>(popup->GetLastCard());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetPetId(), 20);
        EXPECT_FALSE(Shown(card, CPanelPetCard::kCheck)) << "a card to look at";
        EXPECT_EQ(Shown(popup, CWndSynthesisResultPopup::kBanner), c.banner);
        EXPECT_FALSE(Shown(popup, CWndSynthesisResultPopup::kRedraw));
        // The last two bytes of the body are the new count, 3. The manager keeps all three copies,
        // while the list card shows the 2 beyond the first.
        EXPECT_EQ(CPetManager::GetInstance()->GetUserPet(20)->m_nCount, 3);
        EXPECT_EQ(LabelOf(List()->GetCard(0), CPanelPetCard::kCount), "2") << "the open window shows the new count";
        TapControl(popup, 1043);
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(CWndSynthesisResultPopup::GetInstance(), nullptr) << "any control closes it";
    }
}

// The page is checked in four steps: the rows with one open member row, the sum of the options, a
// collection completed while the window is open, and the filter. Each step builds on the state the
// one before left.
TEST_F(PetWindowTest, CollectionsOpenOneMemberRowAndSumTheActiveOptions) {
    OwnPets();
    CNetMsgServantPet::GetInstance()->AddMessage();
    CPetManager* pets = CPetManager::GetInstance();
    // Collection 1 active, collection 2 held but not active.
    for (const Bytes& body : {Bytes{1, 0, 7, 0, 0, 0, 1}, Bytes{2, 0, 0, 0, 0, 0, 0}}) {
        // The bytes are a 16-bit id, 32 bits of member flags and the active byte. Flags 7 are the
        // three lowest bits, one for each of three members, which the title later shows as
        // "(3/3)".
        BodyReader in(body);
        pets->UpdatePetCollection(in.ar);
    }
    CWndPetWindow* window = OpenPets();
    ASSERT_NE(window, nullptr);
    TapControl(window, CWndPetWindow::kTabCollections);
    CTabPetCollection* tab = CTabPetCollection::GetInstance();
    ASSERT_NE(tab, nullptr);
    auto* list = dynamic_cast<CListControl*>(tab->GetNodeAt(CTabPetCollection::kList));
    ASSERT_NE(list, nullptr);
    // The member row is an item of the same list, so it counts along with the collections: 2 + 1 =
    // 3. Row indexes behind an open collection are shifted by one for that reason.
    ASSERT_EQ(list->GetListItemCount(), 3) << "two rows and the first one's member row";
    EXPECT_TRUE(tab->IsExpanded());
    EXPECT_EQ(tab->GetExpandedIndex(), 0);
    auto* first =
        dynamic_cast<CPanelPetCollectionTopList*>(dynamic_cast<CPanelControl*>(list->GetItemAt(0))->GetFrameLayer());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LabelOf(first, CPanelPetCollectionTopList::kTitle), "Trio (3/3)");
    CPanelPetCollectionDownList* members = tab->GetDownList();
    ASSERT_NE(members, nullptr);
    EXPECT_TRUE(members->GetCard(2)->isVisible());
    // The member row has more cards than this collection has members, and the unused ones are
    // hidden.
    EXPECT_FALSE(members->GetCard(3)->isVisible()) << "three members";
    EXPECT_TRUE(members->GetCard(0)->GetSelect());
    EXPECT_EQ(LabelOf(tab, CTabPetCollection::kName), "Ash");
    // The summed options: only the active collection's.
    CWndPetCollectionOption* options = tab->GetOptionPanel();
    ASSERT_NE(options, nullptr);
    // Collection 2 is held too, but inactive, so its options must not be in the sum. One entry is
    // left, attribute 10.
    ASSERT_EQ(options->GetOptionSum().size(), 1u);
    EXPECT_EQ(options->GetOptionSum()[0].nAttribute, 10);
    EXPECT_FALSE(options->isVisible());
    TapControl(tab, CTabPetCollection::kOptionsButton);
    EXPECT_TRUE(options->isVisible());
    // Collection 2 completed as well: the pet manager holds it at once, the page shows it when the window
    // next refreshes (as after a pet message): its attribute 10 adds to the first one's, its 11 apart.
    Deliver(2949, {2, 0, 0, 0, 0, 0, 1});
    ASSERT_NE(pets->GetUserPetCollection(2), nullptr);
    EXPECT_TRUE(pets->GetUserPetCollection(2)->m_bActive);
    EXPECT_EQ(options->GetOptionSum().size(), 1u) << "the collection message redraws no window";
    window->UpdateList();
    // Options with the same attribute are added into one entry and others get their own. Both
    // collections carry attribute 10, which now totals 4.5, and only the second brings 11, so
    // there are two entries and not three.
    ASSERT_EQ(options->GetOptionSum().size(), 2u);
    EXPECT_EQ(options->GetOptionSum()[0].nAttribute, 10);
    EXPECT_DOUBLE_EQ(options->GetOptionSum()[0].dValue, 4.5);
    EXPECT_EQ(options->GetOptionSum()[1].nAttribute, 11);
    // Tapping the open row closes its member row.
    CEvent again(CTabPetCollection::kList, list->GetItemAt(0), 0);
    // The handler is called directly with the row's event in place of a tap. The member row leaves
    // the list with it, and the count falls from 3 to 2.
    tab->OnList_Listctrl1(&again);
    EXPECT_FALSE(tab->IsExpanded());
    EXPECT_EQ(list->GetListItemCount(), 2);
    // The filter chosen in the combo: the active collections, the others, all again.
    auto rows = [list] {
        // Sub-panels are skipped, so an open member row does not show up as a collection. The tag
        // of a top row holds its collection id.
        std::vector<int> ids;
        for (int i = 0; i < list->GetListItemCount(); ++i)
            if (auto* panel = dynamic_cast<CPanelControl*>(list->GetItemAt(i)); panel && !panel->IsSubPanel())
                ids.push_back(panel->getTag());
        return ids;
    };
    // Both collections are active by now, so filter 1 lists both and filter 2, the inactive ones,
    // lists none. Filter 0 comes last to show that the rows return after an empty list.
    const struct {
        int filter;
        std::vector<int> ids;
    } filters[] = {{1, {1, 2}}, {2, {}}, {0, {1, 2}}};
    for (const auto& f : filters) {
        SCOPED_TRACE(f.filter);
        Choose(window->GetCombo(), f.filter);
        EXPECT_EQ(window->GetCollectionFilter(), f.filter);
        EXPECT_EQ(rows(), f.ids);
    }
}

// The popup shows six cards, filled either from the quick slots or from one grade's pets. The
// slots fit on one page; a grade can need several.
TEST_F(PetWindowTest, QuickPopupPagesShowTheSlotsOrAGradeInPagesOfSix) {
    OwnPets();
    GiveScrolls(1);
    CPetManager::GetInstance()->SetPetQuick(4, 0);
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CWndPetQuickPopup* popup = CWndPetQuickPopup::OpenWindow();
    ASSERT_NE(popup, nullptr);
    // Twenty-five frames are about 0.8 seconds, giving the popup time to finish opening before it
    // is used.
    host.frames(25, 1.0f / 30);
    EXPECT_EQ(CWndPetQuickPopup::OpenWindow() != nullptr, true);
    host.frames(25, 1.0f / 30);
    // OpenWindow was called a second time while the popup was open, so the pointer from the first
    // call is not used any further and the current instance is fetched.
    popup = CWndPetQuickPopup::GetInstance();
    CTabPetQuickPopupList* page = CTabPetQuickPopupList::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCard(0)->GetPetId(), 4);
    EXPECT_EQ(page->GetCard(1)->GetPetData(), nullptr);
    EXPECT_FALSE(Shown(page, CTabPetQuickPopupList::kPage)) << "no paging for the slots";
    EXPECT_FALSE(Shown(popup, CWndPetQuickPopup::kBack));
    TapControl(popup, CWndPetQuickPopup::kTabGrade);
    CTabPetQuickPopupGrade* grades = CTabPetQuickPopupGrade::GetInstance();
    ASSERT_NE(grades, nullptr);
    TapControl(grades, 1694);
    EXPECT_TRUE(Shown(popup, CWndPetQuickPopup::kBack));
    EXPECT_EQ(LabelOf(page, CTabPetQuickPopupList::kPage), "1/2");
    EXPECT_FALSE(Shown(page, CTabPetQuickPopupList::kPrev));
    TapControl(page, CTabPetQuickPopupList::kNext);
    // Six cards to a page put pets 1 to 6 on the first one, so the second begins with pet 7. That
    // is also the pet the first select button summons, not the pet from slot 0.
    EXPECT_EQ(page->GetCard(0)->GetPetId(), 7);
    EXPECT_FALSE(Shown(page, CTabPetQuickPopupList::kNext));
    // The select button summons the pet of its card and closes the popup.
    TapControl(page, CTabPetQuickPopupList::kFirstSelect);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndPetQuickPopup::GetInstance(), nullptr);
    ExpectReceived(game, {{2944, {7, 0}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}

// Choosing pets lowers the counts on the list cards without touching the manager's counts. When a
// gain rebuilds the list in the middle of that, the cards have to start again from the manager's
// counts.
TEST_F(PetWindowTest, AGainWhileChoosingGivesTheListCardsTheirCopiesBack) {
    OwnPets();
    CNetMsgServantPet::GetInstance()->AddMessage();
    ASSERT_NE(OpenPets(), nullptr);
    CTabPetList* list = List();
    TapControl(list, 1687);
    for (int card : {1, 1, 2, 3}) TapCard(list->GetCard(card));
    ASSERT_EQ(list->GetSynthesisSlots(), (std::vector<int>{1, 1, 2, 4}));
    // Both spares of pet 1 are in the slots, so its card stands at 0. It is the clearest sign
    // afterwards of whether the copies came back.
    ASSERT_EQ(list->GetCard(1)->GetRealCount(), 0);
    // The server's gain (pet 30, six copies) rebuilds the list and empties the slots.
    Deliver(2950, {0, 30, 0, 6, 0});
    EXPECT_EQ(list->GetSynthesisSlots(), (std::vector<int>{0, 0, 0, 0}));
    // Pets 1, 2 and 4 show their full spares again, 2, 1 and 1, and pet 30 shows 5 for its new
    // count of six. A card that kept its lowered count would show pet 1 without a label.
    const struct {
        int card, pet;
        const char* count;
    } cases[] = {{1, 1, "2"}, {2, 2, "1"}, {3, 4, "1"}, {4, 30, "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pet);
        CPanelPetCard* card = list->GetCard(c.card);
        EXPECT_EQ(card->GetPetId(), c.pet);
        EXPECT_TRUE(Shown(card, CPanelPetCard::kCount));
        EXPECT_EQ(LabelOf(card, CPanelPetCard::kCount), c.count);
    }
}

TEST_F(PetWindowTest, ANewRedrawRecordOffersTheResultPopupsRedrawButton) {
    // 3191 is delivered to the transform handler and not to the pet handler, so its codes have to
    // be bound here.
    CNetMsgTransForm::GetInstance()->AddMessage();
    auto* popup = dynamic_cast<CWndSynthesisResultPopup*>(OPEN_UIFRAME("CWndSynthesisResultPopup", 0, true, true));
    ASSERT_NE(popup, nullptr);
    popup->SetRewardData(1, 20, true);
    host.frames(25, 1.0f / 30);
    // Without a redraw record the button stays hidden, so its appearance after the message is due
    // to the message alone.
    EXPECT_FALSE(Shown(popup, CWndSynthesisResultPopup::kRedraw));
    // 3191: kind 0 (a new record), serial 7, card 945, expiring in a day, no redraw used.
    const long long tomorrow = plat::core::Clock::wallMicros() / 1000000 + 86400;
    // The expiry is in seconds: the clock's microseconds divided by a million, plus 86400 for one
    // day. That keeps the record valid at the moment the popup looks at it.
    Deliver(3191, Body().u8(0).u32(7).u32(945).i64(tomorrow).u8(0));
    EXPECT_TRUE(Shown(popup, CWndSynthesisResultPopup::kRedraw));
    TapControl(popup, CWndSynthesisResultPopup::kRedraw);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndSynthesisResultPopup::GetInstance(), nullptr) << "the popup closes";
    EXPECT_NE(root->FindFrame("CWndTransformRedrawingWindow"), nullptr) << "and the redraw window opens";
}

TEST_F(PetWindowTest, TheQuickPopupOpensThePetWindowOnItsQuickSlots) {
    OwnPets();
    CWndPetQuickPopup* popup = CWndPetQuickPopup::OpenWindow();
    ASSERT_NE(popup, nullptr);
    host.frames(25, 1.0f / 30);
    TapControl(popup, CWndPetQuickPopup::kPetWindow);
    // The popup closes and the pet window opens within these five frames, and the window's
    // instance is looked up only after them.
    host.frames(5, 1.0f / 30);
    EXPECT_EQ(CWndPetQuickPopup::GetInstance(), nullptr) << "the popup makes way";
    ASSERT_NE(CWndPetWindow::GetInstance(), nullptr);
    ASSERT_NE(List(), nullptr);
    // A window opened in the usual way starts on the info page; coming from the popup it has to
    // start on the quick sub-tab. With all grades shown, the nine owned kinds fill one page.
    EXPECT_EQ(List()->GetSubTab(), CTabPetList::kSubQuick);
    EXPECT_NE(CTabPetListQuick::GetInstance(), nullptr);
    EXPECT_EQ(PageIds(), (std::vector<int>{20, 1, 2, 3, 4, 5, 6, 7, 30})) << "owned pets only";
}

// The quick-slot settings let a pet item or a transform item be used by itself only once a pet was
// summoned or a card worn, and saved.
TEST_F(PetWindowTest, AutomaticUseOfAPetOrTransformItemWaitsForAFirstSummon) {
    // The settings window belongs to the field layouts, so the layouts are written again with the
    // pet ones and the field ones together.
    std::vector<umbtest::UiWindow> windows = umbtest::PetLayouts();
    for (const umbtest::UiWindow& window : umbtest::FieldWindowLayouts()) windows.push_back(window);
    WriteLayouts(windows);
    dir.write("configure/propquicksetting.dat",
              umbtest::BuildQuickSettingFile({{1, CWndRightPotionSetting::kPetKind, true, 2},
                                              {2, CWndRightPotionSetting::kTransformKind, true, 2}}));
    CPropQuickSetting::GetInstance()->SetFileName("configure/propquicksetting.dat");
    ASSERT_TRUE(CPropQuickSetting::GetInstance()->Load());
    GiveScrolls(3);
    using Key = CUserAddInfo::QuickKey;
    // All keys in this test are for slot 0 of the fixture's user; only the part of the setting
    // differs.
    auto key = [](Key k) { return CUserAddInfo::QuickSlotKey(k, kUser, 0); };
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    // Both kinds run through the same steps. They differ in the item kind, in the call that leaves
    // a saved summon or transform, and in the notice shown while there is none.
    struct Kind {
        int kind2;
        std::function<void()> save; // what the first summon or transform leaves
        const char* refusal;
    };
    const Kind kinds[] = {
        {CWndRightPotionSetting::kPetKind,
         [] {
             OwnPets();
             CPetManager::GetInstance()->SetPetSave(1);
         },
         "펫소환을 한번 해야만 자동사용이 가능합니다."},
        {CWndRightPotionSetting::kTransformKind, [] { CTransForm::GetInstance()->SetTransformSave(5); },
         "변신을 한번 해야만 자동사용이 가능합니다."},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.kind2);
        // The kind is changed in the loaded table, so one and the same item serves as a pet item
        // and then as a transform item. SetUp loads the table again for the next test.
        CPropItem::GetInstance()->GetPropItem(kScroll)->itemKind2 = static_cast<short>(kind.kind2);
        // The item stands in slot 0 from an earlier session, its automatic use off.
        store->setIntegerForKey(key(Key::Index).c_str(), kScroll);
        store->setIntegerForKey(key(Key::Kind2).c_str(), kind.kind2);
        store->setBoolForKey(key(Key::Auto).c_str(), false);
        auto* settings = dynamic_cast<CWndRightPotionSetting*>(Open("CWndRightPotionSetting"));
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(settings->GetCheck(0)->isVisible());
        struct Step {
            bool saved; // saved before the touch
            bool on;
            std::vector<std::string> toasts;
        };
        // Three touches on the same slot: refused with a notice while nothing is saved, switched
        // on once it is, and switched off again without a notice. The pet saved in the first round
        // does not help the transform item, whose first touch is still refused.
        const Step steps[] = {{false, false, {kind.refusal}}, {true, true, {}}, {true, false, {}}};
        bool saved = false;
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << "saved " << step.saved << ", on " << step.on);
            s_toasts.clear();
            // The save happens once, with the settings window already open, so the touch has to
            // look at the saved state itself and not at one read when the window opened.
            if (step.saved && !saved) kind.save(), saved = true;
            TapNode(settings->GetSlot(0));
            host.frames(2, 1.0f / 30);
            EXPECT_EQ(settings->GetCheck(0)->GetCheck(), step.on);
            // The default is the opposite of the expected value. A missing key therefore fails the
            // check instead of passing by chance.
            EXPECT_EQ(store->getBoolForKey(key(Key::Auto).c_str(), !step.on), step.on);
            EXPECT_EQ(s_toasts, step.toasts);
        }
        root->DeleteFrame("CWndRightPotionSetting");
    }
    // The fixture's teardown knows only the pet keys, so the quick-slot and transform keys are
    // deleted here, along with the transform and quick-setting state.
    for (Key k : {Key::Index, Key::Kind2, Key::Auto}) store->deleteValueForKey(key(k).c_str());
    store->deleteValueForKey((std::to_string(kUser) + "_transform_save").c_str());
    CTransForm::DestroyInstance();
    CPropQuickSetting::GetInstance()->Clear();
}
