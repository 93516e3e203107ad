#pragma once
#include <string>
#include <vector>

#include "data/PropItem.h"
#include "data_fixture.h"
#include "support/TableWriter.h"

// Loads item tables from files written into the test's own resource root.
class ItemTablesTest : public DataTest {
protected:
    // Writes the file and loads the table's singleton from it.
    // An item table with records of the index, kind, sub-kind, grade and level given.
    struct ItemSpec {
        int index = 0;
        short itemKind = 0;
        short itemKind2 = 0;
        int grade = 0;
        short level = 0;
        short equipPart = -1;
        int abilityMin = 0;
        int abilityMax = 0;
        ItemAttrModif baseAttr{}; // the record's first base attribute
    };
    void LoadItems(const std::vector<ItemSpec>& specs) {
        std::vector<umbtest::ItemRecord> records;
        for (const ItemSpec& spec : specs) {
            umbtest::ItemRecord record;
            record.prop.index = spec.index;
            record.prop.itemKind = spec.itemKind;
            record.prop.itemKind2 = spec.itemKind2;
            record.prop.grade = spec.grade;
            record.prop.level = spec.level;
            record.prop.equipPart = spec.equipPart;
            record.prop.abilityMin = spec.abilityMin;
            record.prop.abilityMax = spec.abilityMax;
            record.prop.attrModif[0] = spec.baseAttr;
            records.push_back(record);
        }
        Write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        EXPECT_TRUE(items->Load());
    }
};
