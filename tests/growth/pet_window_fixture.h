#pragma once
// The pet screens' fixture: a pet table of grade-3, grade-4, grade-2 and grade-5 pets, their items (each
// drawn by model 1, "pup": a sprite pack of six sections and the skeleton "spine/pet/1_pet"), the card
// backgrounds, the player (user id 4242) with two summon scrolls, and the pet screens' layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/SystemNotice.h"
#include "data/PropItem.h"
#include "data/features/PropPet.h"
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
#include "support/FeatureTableWriter.h"
#include "support/ItemFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/PetLayouts.h"
#include "support/SkeletonFixtures.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/WindowStage.h"
#include "ui/controls/LabelControl.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"

namespace pet_fixture {

constexpr int kScroll = 21614;
constexpr uint64_t kUser = 4242;

// Table order: the grade-3 pets 1 to 12, the grade-4 pet 20, the grade-2 pet 30, the grade-5 pet 40.
struct PetRow {
    int id, grade;
    const char* name;
};
inline std::vector<PetRow> PetRows() {
    std::vector<PetRow> rows;
    static const char* const names[] = {"Ash", "Bram", "Cole", "Dune", "Elm", "Fern", "Gale", "Hale", "Iris", "Jade", "Kite", "Lark"};
    for (int i = 0; i < 12; ++i) rows.push_back({i + 1, 3, names[i]});
    rows.push_back({20, 4, "Moss"});
    rows.push_back({30, 2, "Nook"});
    rows.push_back({40, 5, "Opal"});
    return rows;
}
inline unsigned PetItem(int petId) {
    return static_cast<unsigned>(50000 + petId);
}

inline std::string PetTable() {
    umbtest::PetFile file;
    for (const PetRow& row : PetRows()) {
        PropPet pet;
        pet.petId = row.id;
        pet.grade = row.grade;
        pet.itemId = PetItem(row.id);
        pet.time = 600;
        pet.name = row.name;
        // Two options for the first pet, none for the others.
        if (row.id == 1) pet.bonuses = {{10, 1, 5.0, 0}, {12, 8, 2.5, 0}};
        file.pets.push_back(pet);
    }
    PropPetCollection pair;
    pair.collectionId = 1;
    pair.pets = {1, 2, 20};
    pair.bonuses = {{10, 1, 3.0, 0}};
    pair.name = "Trio";
    file.collections.push_back(pair);
    PropPetCollection other;
    other.collectionId = 2;
    other.pets = {30};
    other.bonuses = {{10, 1, 1.5, 0}, {11, 1, 4.0, 0}};
    other.name = "Solo";
    file.collections.push_back(other);
    return umbtest::BuildPetFile(file);
}

inline std::string ItemTable() {
    std::vector<umbtest::ItemRecord> records;
    std::vector<umbtest::SheetEntry> sheet;
    uint32_t nameId = 2000;
    for (const PetRow& row : PetRows()) {
        umbtest::ItemRecord record = umbtest::items::Record(static_cast<int>(PetItem(row.id)), 56, 1, nameId);
        record.prop.morphId = 1;
        sheet.push_back({0, nameId++, row.name});
        records.push_back(record);
    }
    records.push_back(umbtest::items::Record(kScroll, 56, 99, nameId));
    sheet.push_back({0, nameId, "Summon scroll"});
    return umbtest::BuildItemFile(sheet, records);
}

class PetWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::PetLayouts();
        windows.push_back(umbtest::MessageBoxLayout());
        WriteLayouts(windows);
        WriteImage("interface/butt_alert.png", 330, 34);
        WriteImage("interface/check_alert.png", 180, 30);
        WriteImage("interface/butt_pet_select.png", 360, 120);
        for (int grade = 0; grade <= 7; ++grade) {
            char name[64];
            std::snprintf(name, sizeof name, "interface/buddy/ui_pet_grade%02d_background.png", grade);
            WriteImage(name, 120, 140);
        }
        WriteImage("interface/buddy/ui_pet_select_background.png", 120, 140);
        dir.write("configure/propitem.dat", ItemTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        dir.write("configure/proppet.dat", PetTable());
        CPropPet::GetInstance()->SetFileName("configure/proppet.dat");
        ASSERT_TRUE(static_cast<CPropBase*>(CPropPet::GetInstance())->Load());
        umbtest::SpriteDatSpec catalogue;
        catalogue.typeSlots = 6;
        umbtest::SpriteDatType movers;
        movers.nameId = catalogue.Text("mover");
        movers.index = 5;
        movers.modelSlots = 2;
        umbtest::SpriteDatModel pup = catalogue.Model(1, "pup", false, 11);
        pup.motions.push_back(catalogue.Motion(10, "stand"));
        movers.models.push_back(pup);
        catalogue.types.push_back(movers);
        dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(catalogue));
        CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(CModelManager2D::GetInstance()->Load());
        const std::string pack = CModelManager2D::GetInstance()->MakeString(5, 1, 10, -1, -1);
        ASSERT_FALSE(pack.empty());
        umbtest::SprPackSpec figure = umbtest::GridSprPack(12, 6, 64);
        for (umbtest::SprSectionSpec& section : figure.sections) section.playMode = 1; // looping
        dir.write("sprite/" + pack, umbtest::BuildSprPack(figure));
        umbtest::writePosedSkeleton(dir, "interface/spine/pet/1_pet");
        m_player.SetId(0x7000);
        m_player.SetUserId(kUser);
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
        m_savedHook = GetSystemNoticeHook();
        s_toasts.clear();
        SetSystemNoticeHook([](const std::string& text, plat::core::Color3B colour, int, plat::core::Color3B, bool, float, bool) {
            s_toasts.push_back(text);
            s_toastColours.push_back(colour);
        });
    }
    void TearDown() override {
        SetSystemNoticeHook(m_savedHook);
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
        CPetManager* pets = CPetManager::GetInstance();
        for (const auto& [id, count] : std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {6, 1}, {7, 1}, {20, 2}, {30, 5}})
            pets->UpdatePet(id, count);
    }
    void GiveScrolls(int count) {
        CItem item(kScroll);
        item.SetId(77);
        item.SetItemNum(count);
        m_player.GetContainer()->GetBag(1)->SetItemAt(0, &item);
    }
    CWndPetWindow* OpenPets() {
        auto* window = dynamic_cast<CWndPetWindow*>(Open("CWndPetWindow"));
        host.frames(3, 1.0f / 30);
        return window;
    }
    static CTabPetList* List() { return CTabPetList::GetInstance(); }
    static std::string LabelOf(CFrameLayer* window, int id) {
        auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        return label ? label->GetString() : "<no label>";
    }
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
        ASSERT_NE(node, nullptr);
        PressNode(node);
    }
    void TapCard(CPanelPetCard* card) {
        ASSERT_NE(card, nullptr);
        TapNode(card->GetNodeAt(CPanelPetCard::kCheck));
    }
    void TapControl(CFrameLayer* window, int id) {
        ASSERT_NE(window, nullptr);
        TapNode(window->GetNodeAt(static_cast<unsigned>(id)));
    }

    CUser2D m_player;
    SystemNoticeHook m_savedHook = nullptr;
    static inline std::vector<std::string> s_toasts;
    static inline std::vector<plat::core::Color3B> s_toastColours;
};

} // namespace pet_fixture
using namespace pet_fixture;
