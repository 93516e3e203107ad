/*
 * Loads cash prices and timed price events, and answers what a purchase costs. Each price record
 * carries a ladder of steps, and the language choice is settled while loading, so the lookups just
 * return stored numbers. The second table, the events, follows the prices in the same file and is
 * indexed by each event's first int.
 */
#include "features/PropCashItem.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropCashItem)

namespace {
constexpr const char* kName = "propcoinitem";
constexpr unsigned kMinPrice = 10 + 4 + 12 * 2 * 1; // no steps, two empty texts
// One step: a u32 base price (4), twelve u32 language prices (48) and a u16 coin count (2).
constexpr unsigned kStepSize = 4 + 48 + 2;
} // namespace

void CPropCashItem::Clear() {
    m_records.Clear();
    m_vecTimeEvent.clear();
}

void CPropCashItem::Load(CAr& ar) {
    Clear();
    const int language = ConfiguredLanguage();
    const TableHead head = ReadHead16(ar, kMinPrice, kName);
    ReadIdIndex(
        ar, m_records, head, kName,
        [language](CAr& in, PropCashItem& price) {
            price.id = in.GetWord();
            price.value2 = in.GetWord();
            price.value3 = static_cast<int>(in.GetDWord());
            price.coinItem = in.GetWord();
            const unsigned steps = BoundedCount(in, in.GetWord(), kStepSize, kName);
            price.steps.reserve(steps);
            for (unsigned s = 0; s < steps; ++s) {
                int cost = static_cast<int>(in.GetDWord());
                // All twelve columns are read even when the base price will be used; otherwise the
                // coin count after them would be read from the wrong bytes.
                const auto perLanguage = ReadColumns<int>(in, [](CAr& a) { return a.GetDWord(); });
                const int local = ColumnOf(perLanguage, 0);
                // With a base of 100 and a local price of 80, language 3 pays 80; language 0, or a
                // local price of 0, pays 100.
                if (language != 0 && local > 0) cost = local;
                price.steps.emplace_back(cost, in.GetWord());
            }
            if (!price.steps.empty()) price.first = price.steps.front();
            price.value5 = in.GetInt();
            price.text1 = ReadLangText(in);
            price.text2 = ReadLangText(in);
        },
        [](const PropCashItem& price) { return price.id; });

    const TableHead events = ReadHead16(ar, sizeof(PropTimeEvent::values), kName);
    m_vecTimeEvent.assign(events.size, PropTimeEvent());
    for (unsigned i = 0; i < events.count; ++i) {
        PropTimeEvent event;
        for (int& value : event.values) value = ar.GetInt();
        PlaceAt(m_vecTimeEvent, event.values[0], event, kName);
    }
}

// The type of the second argument picks the overload: true asks for the first step's ruby price,
// the int 1 for the second step. A record with an empty ladder gives -1 here, not 0.
int CPropCashItem::GetCashItemPrice(int priceId, bool ruby) const {
    const PropCashItem* price = GetPropCash(priceId);
    if (!price) return 0;
    return ruby ? price->first.price : price->first.count;
}

int CPropCashItem::GetCashItemPrice(int priceId, int step) const {
    const PropCashItem* price = GetPropCash(priceId);
    if (!price) return 0;
    const CashPair* pair = EntryAt(price->steps, step);
    return pair ? pair->price : 0;
}

// ---- Installed by the floor list.
void InstallPropCashItem() {
    AddProjectTable<CPropCashItem>("configure/propcoinitem.dat");
}
