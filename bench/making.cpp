// The crafting window's recipe list rebuilt, as a group touch, the race check or a made count from the
// server runs it, beside a plain bound:
// - `CWndMakingInfo::UpdateItemList` over a tab of 2,000 recipes in its group (a quarter of them of
//   another race, hidden), the rows made from their layout, filled and laid out, then the default
//   recipe's materials (`BM_MakingTabRebuild2000`) - goal: at most twice the bound;
// - the bound walks plain records of the same recipes from the last to the first with the same group,
//   sub-group and race tests and, per listed recipe, makes a row's place (a node of the row's size);
//   for as many rows as the list shows in its view it makes the row's nodes plainly with engine nodes: a
//   touch layer, the slot's menu, frame and icon, the four labels with the same texts, the four buttons
//   (a touch menu with three state images and a caption each), the made item's sparkle (the particle
//   kit's effect from its file, held beside a plain node) and plain nodes up to the node count of one
//   of the browser's rows (`BM_PlainRecipeRows2000`). The list builds a row only when it comes into view:
//   so does the bound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropSynthesis.h"
#include "enhance/WndMakeItem.h"
#include "enhance/WndMakingInfo.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "platform/core/ref.h"
#include "platform/fork/fork_sdk.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "shell/FrkISDK.h"
#include "support/FieldWindowLayouts.h"
#include "support/ItemFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/ItemViewImages.h"
#include "support/MakingLayouts.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/LangManager.h"
#include "world/User2D.h"

#include "plain_text.h"

namespace {

namespace items = umbtest::items;
constexpr int kRecipes = 2000;

class Crafting {
public:
    Crafting() {
        m_folder.Write("configure/propitem.dat", items::BuildTable());
        for (const auto& [name, bytes] : umbtest::ItemViewImages()) m_folder.Write(name, bytes);
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::MakingLayouts()))
            m_folder.Write(name, bytes);
        // The made item's sparkle every row's layout holds.
        m_folder.Write(std::string("interface/") + umbtest::kPromoParticle, umbtest::kPromoParticleText);
        umbtest::SynthesisFile file;
        for (int key = 1; key <= kRecipes; ++key) {
            PropSynthesis recipe;
            recipe.recipeKey = key;
            recipe.category = 1;
            recipe.subCategory = 10001 + key % 3;
            recipe.recipeByte = key % 4 == 0 ? 2 : key % 2;
            recipe.resultItem = items::kSword;
            recipe.resultCount = 1;
            recipe.minLevel = key % 5 == 0 ? 10 : 0;
            recipe.makeLimit = key % 7 == 0 ? 3 : 0;
            recipe.materialItems = {items::kPotion, items::kGem};
            recipe.materialCounts = {2, 1};
            file.recipes.push_back(recipe);
        }
        file.categories = {
            {1, "g1", "Weapons", 0}, {10001, "s1", "Swords", -1}, {10002, "s2", "Axes", -1}, {10003, "s3", "Bows", -1}};
        m_folder.Write("configure/propsynthesis.dat", umbtest::BuildSynthesisFile(file));
        m_folder.Use();
        FrkISDK::GetInstance()->Reset(); // the particle kit, as the root layer makes it
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CPropSynthesis::GetInstance()->SetFileName("configure/propsynthesis.dat");
        static_cast<CPropBase*>(CPropSynthesis::GetInstance())->Load();
        CContainer* container = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n)
            container->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
        m_parent = plat::scene::Node::create();
        m_parent->retain();
        m_window = dynamic_cast<CWndMakeItem*>(CFrameLayer::CreateByClassName("CWndMakeItem"));
        if (m_window) m_window->InitializeFrame(m_parent, false, nullptr);
        if (CWndMakingInfo* browser = CWndMakingInfo::GetInstance()) browser->SetMakingInfo(0, false);
    }
    ~Crafting() {
        if (m_window) m_window->release();
        m_parent->release();
        plat::core::PoolManager::drain();
        static_cast<CPropBase*>(CPropSynthesis::GetInstance())->Clear();
        CObj2D::ClearActiveObj();
        FrkISDK::DestroyInstance();
    }
    CWndMakingInfo* Browser() const { return CWndMakingInfo::GetInstance(); }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_parent = nullptr;
    CWndMakeItem* m_window = nullptr;
};

void BM_MakingTabRebuild2000(benchmark::State& state) {
    Crafting crafting;
    CWndMakingInfo* browser = crafting.Browser();
    if (!browser || !browser->GetRecipeList() || browser->GetRecipeList()->GetListItemCount() == 0) {
        state.SkipWithError("the crafting window or its recipe list was not built");
        return;
    }
    for (auto _ : state) {
        browser->UpdateItemList();
        plat::core::PoolManager::drain(); // as the frame loop does
    }
    state.counters["rows"] = browser->GetRecipeList()->GetListItemCount();
}
BENCHMARK(BM_MakingTabRebuild2000)->Unit(benchmark::kMillisecond);

// Every node under a node, itself included.
int CountNodes(const plat::scene::Node* node) {
    int n = 1;
    for (const plat::scene::Node* child : node->getChildren()) n += CountNodes(child);
    return n;
}

// The bound: the same rows made plainly over plain records and engine nodes. The recipes as plain
// records of their group, sub-group, race, made item, limit and level; the made items' names in a hash
// map; per listed recipe, walked from the last to the first with the same group, sub-group and race
// tests, the row's place made (a node of the row's size and tag) and, for the first rows up to as many
// as the browser's list has built (those in its view, and the one that gave the rows their size), the
// row's nodes made directly: a touch layer, the slot's menu, frame and icon, the four labels with the
// same texts, the four buttons (a touch menu with three state images and a caption each), the made
// item's sparkle (the particle kit's effect from its file, held beside a plain node) and plain nodes up
// to the node count of one of the browser's rows.
void BM_PlainRecipeRows2000(benchmark::State& state) {
    Crafting crafting;
    // The nodes one row of the browser's list holds (its panel and the row window's own): the bound
    // makes as many per row, its labels and images as labels and sprites, the rest plain nodes.
    CListControl* list = crafting.Browser() ? crafting.Browser()->GetRecipeList() : nullptr;
    const int rowNodes = list && list->GetListItemCount() > 0 ? CountNodes(list->GetItemAt(0)) : 0;
    if (rowNodes == 0) {
        state.SkipWithError("the crafting window's recipe list was not built");
        return;
    }
    // The rows the list has built after a rebuild: the rows in its view (and the one that sized them).
    crafting.Browser()->UpdateItemList();
    int inView = 0;
    for (plat::scene::Node* row : list->GetListItems())
        if (const auto* panel = dynamic_cast<const CPanelControl*>(row); panel && panel->IsBuilt()) ++inView;
    const plat::core::Size rowSize = list->GetItemAt(0)->getContentSize();
    struct PlainRecipe {
        int category, subCategory, race, resultItem, makeLimit, minLevel;
    };
    std::vector<PlainRecipe> recipes;
    std::unordered_map<int, std::string> itemNames;
    for (const PropSynthesis* recipe : CPropSynthesis::GetInstance()->GetvecdataSynthesis()) {
        recipes.push_back({recipe->category, recipe->subCategory, recipe->recipeByte, recipe->resultItem,
                           recipe->makeLimit, recipe->minLevel});
        if (!itemNames.count(recipe->resultItem))
            itemNames[recipe->resultItem] = CItem(recipe->resultItem).GetName(true);
    }
    const tagFONTDATA* fontData = CLangManager::GetInstance()->GetCurrentFontData(1);
    const std::string font = fontData ? fontData->m_strFile : "";
    plat::fork::frkiParticleSystem* kit = FrkISDK::_frkparticlesystem;
    plat::scene::Node* root = plat::scene::Node::create();
    root->retain();
    const int race = 1, group = 1, filter = -1;
    int rows = 0;
    const std::string sparkle = MakePathWithDir(PrefixPath::gui, umbtest::kPromoParticle);
    std::vector<plat::fork::frkiParticleEffect*> effects;
    const auto dropEffects = [&effects] {
        for (plat::fork::frkiParticleEffect* effect : effects)
            if (effect) effect->Destroy(), delete effect;
        effects.clear();
    };
    for (auto _ : state) {
        root->removeAllChildren();
        dropEffects();
        rows = 0;
        for (auto it = recipes.rbegin(); it != recipes.rend(); ++it) {
            const PlainRecipe& recipe = *it;
            if (recipe.category != group) continue;
            if (recipe.race != 0 && recipe.race != race) continue;
            if (filter != -1 && recipe.subCategory != filter) continue;
            // The row's place; its nodes only for a row in view.
            plat::scene::Node* place = plat::scene::Node::create();
            place->setContentSize(rowSize);
            place->setTag(rows);
            root->addChild(place);
            if (rows++ >= inView) continue;
            // The row's touch area, and a touch menu for the slot and for each button, as rows take
            // touches.
            plat::scene::Layer* holder = plat::scene::Layer::create();
            holder->setTouchEnabled(true);
            holder->addChild(plat::scene::Menu::create());
            plat::scene::Sprite* frame = plat::scene::Sprite::create();
            frame->addChild(plat::scene::Sprite::create());
            holder->addChild(frame);
            const auto name = itemNames.find(recipe.resultItem);
            char level[64] = "";
            if (recipe.minLevel > 0) std::snprintf(level, sizeof level, "Lv.%d부터 제작 가능", recipe.minLevel);
            const std::string texts[4] = {name == itemNames.end() ? "" : name->second,
                                          recipe.makeLimit > 0 ? "0/3" : "", "귀속", level};
            for (const std::string& text : texts)
                if (plat::scene::Label* label = benchplain::MakeLabel(text, font, 16)) holder->addChild(label);
            // The four buttons: three state images and a caption each.
            for (const char* caption : {"이동", "정보", "교체", "획득처"}) {
                plat::scene::Menu* button = plat::scene::Menu::create();
                for (int image = 0; image < 3; ++image) button->addChild(plat::scene::Sprite::create());
                if (plat::scene::Label* label = benchplain::MakeLabel(caption, font, 16)) button->addChild(label);
                holder->addChild(button);
            }
            // The made item's sparkle: the kit's effect made from its file, in a plain node.
            effects.push_back(plat::fork::frkiParticleEffect::Create(sparkle.c_str(), nullptr, kit));
            holder->addChild(plat::scene::Node::create());
            for (int made = CountNodes(holder); made < rowNodes; ++made) holder->addChild(plat::scene::Node::create());
            place->addChild(holder);
        }
        plat::core::PoolManager::drain();
    }
    root->release();
    if (std::count(effects.begin(), effects.end(), nullptr) > 0) state.SkipWithError("the kit made no sparkle");
    dropEffects();
    state.counters["rows"] = rows;
    state.counters["rows_in_view"] = inView;
    state.counters["nodes_per_row"] = rowNodes;
}
BENCHMARK(BM_PlainRecipeRows2000)->Unit(benchmark::kMillisecond);

} // namespace
