/*
 * Sets up a stage on which the pet windows can be opened and tapped: layouts, pictures and data
 * tables are written to a test directory, the tables are loaded, and a player becomes the active
 * object. A test then gives the player pets and scrolls, opens a window and drives it with taps on
 * its nodes, reading back labels, visibility and pet ids. Notices shown on the way are caught by a
 * hook into static lists. Tables, pet manager and store are shared by the whole process, so the
 * teardown drops the pet state and the stored keys before the next test.
 */
#pragma once
// The pet screens' fixture: the pet table of support/PetFixtures.h, its items drawn by model 1 ("pup":
// its sprite pack and the skeleton "spine/pet/1_pet"), the card backgrounds, the player (user id 4242)
// and the pet screens' layouts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combo_entry.h"
#include "controls/LabelControl.h"
#include "data/PropItem.h"
#include "features/PropPet.h"
#include "growth/NetMsgServantPet.h"
#include "growth/PetCard.h"
#include "growth/PetManager.h"
#include "growth/PetTabs.h"
#include "growth/PetWindows.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "platform/store/user_default.h"
#include "render/ModelManager2D.h"
#include "shell/SystemNotice.h"
#include "support/FeatureTableWriter.h"
#include "support/ItemFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/NoticeHook.h"
#include "support/PetFixtures.h"
#include "support/PetLayouts.h"
#include "support/SkeletonFixtures.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/WindowStage.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"

namespace pet_fixture {

// The item GiveScrolls puts into the bag, which the info page counts as summon scrolls. One test
// also changes this item's kind in the loaded table to try other uses.
constexpr int kScroll = 21614;
// Some tests spell the store keys out with "4242" in front, so a change here has to be made in
// those strings too.
constexpr uint64_t kUser = 4242;

class PetWindowTest : public WindowTest {
protected:
    // The base stage comes first, since it provides the directory and the host. Each table follows
    // the same order: write the file, set its name, load it. The message box layout is added to
    // the pet ones because the trial question opens as an alert.
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::PetLayouts();
        windows.push_back(umbtest::MessageBoxLayout());
        WriteLayouts(windows);
        WriteImage("interface/butt_alert.png", 330, 34);
        WriteImage("interface/check_alert.png", 180, 30);
        WriteImage("interface/butt_pet_select.png", 360, 120);
        // The collection filter's entry buttons.
        WriteImage("interface/ui_backback_01.png", 60, 30);
        dir.write("configure/propitem.dat", umbtest::PetItemFile(1));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        dir.write("configure/proppet.dat", umbtest::PetTableFile());
        CPropPet::GetInstance()->SetFileName("configure/proppet.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(CPropPet::GetInstance())->Load());
        dir.write("configure/sprite.dat", umbtest::PetSpriteCatalogue());
        CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(CModelManager2D::GetInstance()->Load());
        // The sprite pack's name is asked from the loaded catalogue and not written out, so the
        // figure files land under the very name the model looks for. It is therefore only possible
        // after the Load above.
        const std::string pack = CModelManager2D::GetInstance()->MakeString(5, 1, 10, -1, -1);
        ASSERT_FALSE(pack.empty());
        for (const auto& [name, bytes] : umbtest::PetFigureFiles(pack, 1)) dir.write(name, bytes);
        m_player.SetId(0x7000);
        m_player.SetUserId(kUser);
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
        s_toasts.clear();
        // The hook's function captures nothing and can reach only static members, which is why the
        // two toast lists are static. The text and the first colour are kept; the other arguments
        // are dropped.
        m_notices.emplace(
            [](const std::string& text, plat::core::Color3B colour, int, plat::core::Color3B, bool, float, bool) {
                s_toasts.push_back(text);
                s_toastColours.push_back(colour);
            });
    }
    // The hook goes first, then the window stage, and only then the pet manager, so the windows
    // are taken down while the pet state they draw from still exists.
    void TearDown() override {
        m_notices.reset();
        WindowTest::TearDown();
        CPetManager::DestroyInstance();
        CNetMsgServantPet::GetInstance()->Clear();
        plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
        for (const char* key : {"_pet_save", "_root_item_grade", "_root_Equip_item_grade"})
            store->deleteValueForKey((std::to_string(kUser) + key).c_str());
        for (int n = 0; n < CPetManager::kQuickSlots; ++n)
            store->deleteValueForKey((std::to_string(kUser) + "_pet_quick_slot_" + std::to_string(n)).c_str());
        CObj2D::ClearActiveObj();
    }

    // Seven grade-3 pets owned (pet 1 three times, pets 2 and 4 twice), the grade-4 pet twice, the
    // grade-2 pet five times.
    static void OwnPets() {
        // These are full counts. The cards show one copy less, because one copy of a pet is kept:
        // pet 1 shows 2, pet 30 shows 4, pet 3 shows none. The nine kinds exactly fill one page of
        // the list.
        CPetManager* pets = CPetManager::GetInstance();
        for (const auto& [id, count] :
             std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {6, 1}, {7, 1}, {20, 2}, {30, 5}})
            pets->UpdatePet(id, count);
    }
    // The stack goes to slot 0 of bag 1 on each call, with count as the number of scrolls in that
    // one stack.
    void GiveScrolls(int count) {
        CItem item(kScroll);
        item.SetId(77);
        item.SetItemNum(count);
        m_player.GetContainer()->GetBag(1)->SetItemAt(0, &item);
    }
    // The three frames give the window time to build its page before a test reads it. The result
    // is null when the window did not open as the expected type, so callers assert on it.
    CWndPetWindow* OpenPets() {
        auto* window = dynamic_cast<CWndPetWindow*>(Open("CWndPetWindow"));
        host.frames(3, 1.0f / 30);
        return window;
    }
    static CTabPetList* List() { return CTabPetList::GetInstance(); }
    // A missing window or label gives a text that no layout uses, so a comparison fails with a
    // readable message instead of a null access.
    static std::string LabelOf(CFrameLayer* window, int id) {
        auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        return label ? label->GetString() : "<no label>";
    }
    // False means hidden or not there at all. Where that difference matters, a test has to look
    // the node up itself.
    static bool Shown(CFrameLayer* window, int id) {
        plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
        return node && node->isVisible();
    }
    // The ids the list's page shows, in card order.
    static std::vector<int> PageIds() {
        std::vector<int> ids;
        for (int i = 0; i < CTabPetList::kCards; ++i)
            if (CPanelPetCard* card = List()->GetCard(i); card && card->isVisible()) ids.push_back(card->GetPetId());
        return ids;
    }
    // A tap on the node (a card's check box, a tab, a button) as the player makes it.
    void TapNode(plat::scene::Node* node) {
        // A fatal assertion leaves only this helper. The test is marked as failed but runs on
        // behind the call.
        ASSERT_NE(node, nullptr);
        PressNode(node);
    }
    // A filter combo's entry chosen by taps.
    void Choose(CComboControl* combo, int value) {
        ChooseComboEntry(combo, value, [this](const plat::scene::Node* node) { PressNode(node); });
    }
    // The card's check box is the control that takes the tap, so the tap goes there and not to the
    // card node.
    void TapCard(CPanelPetCard* card) {
        ASSERT_NE(card, nullptr);
        TapNode(card->GetNodeAt(CPanelPetCard::kCheck));
    }
    void TapControl(CFrameLayer* window, int id) {
        ASSERT_NE(window, nullptr);
        TapNode(window->GetNodeAt(static_cast<unsigned>(id)));
    }

    CUser2D m_player;
    // Optional, so the hook can be installed at the end of SetUp and removed at the start of
    // TearDown instead of living as long as the fixture.
    std::optional<umbtest::ScopedNoticeHook> m_notices;
    static inline std::vector<std::string> s_toasts;
    static inline std::vector<plat::core::Color3B> s_toastColours;
};

} // namespace pet_fixture
using namespace pet_fixture;
