/*
 * Loads the slate shop, the slate levels and the synthesis recipes, and computes from the levels
 * how much experience a slate needs. Load first gathers all level rows by slate, then walks each
 * slate in level order to fill the cumulative experience that the later queries rely on. The zone
 * list has a separate source: SerializeClient fills it from its own archive. Item comparisons go
 * through the item view, whose index and enhancement level select a slate record.
 */
#include "features/PropDevilDungeon.h"

#include "core/Ar.h"
#include "data/ItemView.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropDevilDungeon)

namespace {
constexpr const char* kName = "propdevildungeon";
} // namespace

void CPropDevilDungeon::Clear() {
    // The zone list is left alone here, since Load does not refill it.
    m_nHeader = 0;
    m_vecShop.clear();
    m_mapSlate.clear();
    m_mapSynthesis.clear();
    m_mapParent.clear();
    m_vecGroupRecipe.clear();
}

void CPropDevilDungeon::Load(CAr& ar) {
    Clear();
    m_nHeader = static_cast<unsigned>(ar.GetDWord());
    AppendRows(ar, ReadCount(ar, 12, kName), m_vecShop, [](CAr& in, PropSlateShop& shop) {
        for (int& value : shop.values) value = in.GetInt();
    });
    const unsigned slates = ReadCount(ar, 24 + 60, kName);
    for (unsigned i = 0; i < slates; ++i) {
        PropSlateInfo info;
        // The order of these pointers is the order of the fields in the stream.
        for (int* value : {&info.slateId, &info.group, &info.level, &info.exp, &info.materialExp, &info.spare})
            *value = ar.GetInt();
        for (ItemAttrModif& bonus : info.bonuses) bonus = ReadAttrModif(ar);
        m_mapSlate[info.slateId].SetMapData(info.level, info);
    }
    // This waits until all rows are in, because they may arrive in any level order. Levels 1, 2, 3
    // with exp 100, 200, 300 get cumulative values 0, 100, 300.
    for (auto& [id, slate] : m_mapSlate) {
        // The levels held, from level 1 up in order: a missing level adds nothing, so the walk need
        // not visit the numbers between them (a top level near the int limit would take seconds).
        long long total = 0;
        for (auto level = slate.levels.lower_bound(1); level != slate.levels.end(); ++level) {
            level->second.cumulativeExp = static_cast<int>(total);
            total += level->second.exp;
        }
    }
    const unsigned recipes = ReadCount(ar, 32 + 12, kName);
    for (unsigned i = 0; i < recipes; ++i) {
        PropSlateSynthesis recipe;
        recipe.synthesisId = ar.GetInt();
        for (int& value : recipe.values) value = ar.GetInt();
        recipe.itemKey1 = ar.GetInt();
        recipe.itemKey2 = ar.GetInt();
        recipe.parentId = ar.GetInt();
        recipe.parentValue = ar.GetInt();
        recipe.name = ReadLangText(ar);
        // emplace keeps the first recipe of an id. The recipe is copied because it is still used
        // below.
        m_mapSynthesis.emplace(recipe.synthesisId, recipe);
        m_mapParent.emplace(recipe.parentId,
                            PropSlateSynthesisParent{recipe.parentId, recipe.parentValue, recipe.name});
        const int parent = recipe.parentId;
        // Only the first recipe of each parent enters this list, so GetSlateSynthesisItem can find
        // no other.
        if (!FindFirst(m_vecGroupRecipe, [parent](const PropSlateSynthesis& r) { return r.parentId == parent; }))
            m_vecGroupRecipe.push_back(std::move(recipe));
    }
}

void CPropDevilDungeon::SerializeClient(CAr& ar) {
    m_vecZone.clear();
    const unsigned zones = BoundedCount(ar, ar.GetByte(), 13, "devil-dungeon zones");
    AppendRows(ar, zones, m_vecZone, [](CAr& in, PropDevilDungeonZone& zone) {
        for (int& value : zone.values) value = in.GetInt();
        zone.name = in.GetString();
    });
}

const PropSlateInfo* CPropDevilDungeon::GetSlateInfo(int slateId, int level) const {
    const SlateDataWithLevel* slate = MapFind(m_mapSlate, slateId);
    return slate ? MapFind(slate->levels, level) : nullptr;
}

const PropSlateInfo* CPropDevilDungeon::GetSlateInfoMaxLevel(int slateId) const {
    const SlateDataWithLevel* slate = MapFind(m_mapSlate, slateId);
    return slate ? MapFind(slate->levels, slate->topLevel) : nullptr;
}

bool CPropDevilDungeon::IsSlateInfoMaxLevel(int slateId, int level) const {
    const PropSlateInfo* top = GetSlateInfoMaxLevel(slateId);
    // A level above the top also counts as the maximum, while an unknown slate gives false.
    return top && level >= top->level;
}

int CPropDevilDungeon::GetExpAllLevel(int slateId) const {
    const PropSlateInfo* top = GetSlateInfoMaxLevel(slateId);
    // The top level's own exp is not part of this sum: with 100, 200, 300 the result is 300, not
    // 600.
    return top ? top->cumulativeExp : 0;
}

int CPropDevilDungeon::GetExpCumulatLevel(int slateId, int level, int exp) const {
    const PropSlateInfo* info = GetSlateInfo(slateId, level);
    // Without a record for this level, exp comes back unchanged.
    return info ? exp + info->cumulativeExp : exp;
}

bool CPropDevilDungeon::CanSelectMtrlSlateItem(int material, int slateId, int level, int exp) const {
    // What the slate still needs to reach its top level. If the top needs 300 and the slate is at
    // level 2 (cumulative 100) with 50 exp, 150 is lacking: material 200 is accepted, 150 is not,
    // because the comparison is strict. A slate already at or past the total gives false.
    const long long lacking = static_cast<long long>(GetExpAllLevel(slateId)) - GetExpCumulatLevel(slateId, level, exp);
    return lacking > 0 && lacking < material;
}

bool CPropDevilDungeon::IsSameGroup(CItem* a, CItem* b) const {
    if (!a || !b) return false;
    IItemView& view = ItemView();
    // The enhancement level serves as the slate level.
    const PropSlateInfo* first = GetSlateInfo(view.GetIndex(*a), view.GetEnhanceLevel(*a));
    const PropSlateInfo* second = GetSlateInfo(view.GetIndex(*b), view.GetEnhanceLevel(*b));
    return first && second && first->group == second->group;
}

const PropSlateSynthesis* CPropDevilDungeon::GetSlateSynthesisItem(int key1, int key2) const {
    return FindFirst(m_vecGroupRecipe,
                     [=](const PropSlateSynthesis& r) { return r.itemKey1 == key1 && r.itemKey2 == key2; });
}

// ---- Installed by the floor list.
void InstallPropDevilDungeon() {
    AddProjectTable<CPropDevilDungeon>("configure/propdevildungeon.dat");
}
