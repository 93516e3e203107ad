/*
 * Reads the pieces that the table loaders share: header words, language text and attribute
 * modifiers, plus the checks and log lines for counts or slots that do not fit. The readers
 * advance one archive, so the order of calls is the file layout. Sizes and counts are limited here
 * before a loader reserves or loops on them.
 */
#include "data/TableRows.h"

#include "core/LogText.h"
#include "resource/ConfigValues.h"

TableHead ReadHead(CAr& ar, unsigned minRecord, const char* what) {
    TableHead head;
    // The two words are read in separate statements because the size word comes first in the file.
    head.size = CapSlots(ar.GetDWord(), what);
    head.count = BoundedCount(ar, ar.GetDWord(), minRecord, what);
    return head;
}

TableHead ReadHead16(CAr& ar, unsigned minRecord, const char* what) {
    TableHead head;
    // Needs no CapSlots: a u16 is at most 65535, below the 131072 of kMaxSlots.
    head.size = ar.GetWord();
    head.count = BoundedCount(ar, ar.GetWord(), minRecord, what);
    return head;
}

unsigned ReadCount(CAr& ar, unsigned minRecord, const char* what) {
    return BoundedCount(ar, ar.GetDWord(), minRecord, what);
}

unsigned CapSlots(unsigned long size, const char* what) {
    if (size <= kMaxSlots) return static_cast<unsigned>(size);
    CLogText::LogMobile(plat::core::kWarn, "table %s: a size word of %lu slots, cut to %u", what, size, kMaxSlots);
    return kMaxSlots;
}

int ConfiguredLanguage() {
    IConfigValues* config = GetConfigValues();
    // Without a config the language is 0, the default sheet of ReadLanguageSheets.
    return config ? config->GetLanguage() : 0;
}

std::string ReadLangText(CAr& ar) {
    return CPropLanguage::ReadLangString(ar);
}

ItemAttrModif ReadAttrModif(CAr& ar) {
    ItemAttrModif modif;
    modif.nAttribute = ar.GetInt();
    modif.nValueType = ar.GetInt();
    modif.dValue = ar.GetFloat();
    return modif;
}

std::vector<ItemAttrModif> ReadAttrModifList(CAr& ar, int n) {
    // The tables' lists hold a handful of entries: gathered in place, stored with one allocation.
    constexpr int kInPlace = 8;
    // CFieldList ignores values past its capacity, so a longer list must take the vector path
    // below.
    if (n <= kInPlace) {
        CFieldList<ItemAttrModif, kInPlace> list;
        for (int i = 0; i < n; ++i) {
            // Read before the test, since a dropped entry still has to be consumed to keep the
            // archive in step.
            const ItemAttrModif modif = ReadAttrModif(ar);
            if (modif.nAttribute > 0) list.Add(modif);
        }
        return list.Vector();
    }
    std::vector<ItemAttrModif> list;
    for (int i = 0; i < n; ++i) {
        const ItemAttrModif modif = ReadAttrModif(ar);
        if (modif.nAttribute > 0) list.push_back(modif);
    }
    return list;
}

bool SlotInside(long long at, size_t slots, const char* what) {
    if (at >= 0 && static_cast<unsigned long long>(at) < slots) return true;
    CLogText::LogMobile(plat::core::kWarn, "table %s: a record for slot %lld outside the %zu slots is dropped", what,
                        at, slots);
    return false;
}

void LogNoRecordMemory(const char* what, unsigned records) {
    CLogText::LogMobile(plat::core::kWarn, "table %s: no memory for %u records; the table stays empty", what, records);
}

void LogSurplusRecords(const char* what, unsigned count, unsigned room) {
    CLogText::LogMobile(plat::core::kWarn, "table %s: %u records for %u slots; the rest are dropped", what, count,
                        room);
}
