/*
 * Builds the pet fixtures in memory, as file contents or as maps from path to contents. The pet
 * table and the item table both run over PetRows and number items through PetItem, so a pet's item
 * is found in the other table only when both are built with the same `firstItem`. The figure files
 * depend on the model number instead, which must match the one given to the item table.
 */
#include "support/PetFixtures.h"

#include <cstdio>

#include "features/PropPet.h"
#include "support/FeatureTableWriter.h"
#include "support/ImageFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/SkeletonFixtures.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"

namespace umbtest {

// The twelve names go to ids 1 to 11 and then 13: i = 10 gives pet 11 "Kite", i = 11 skips to pet
// 13 "Lark".
std::vector<PetRow> PetRows() {
    std::vector<PetRow> rows;
    static const char* const names[] = {"Ash",  "Bram", "Cole", "Dune", "Elm",  "Fern",
                                        "Gale", "Hale", "Iris", "Jade", "Kite", "Lark"};
    // Pet 12 stays out of the table: the growth road summons it as a pet without a record.
    for (int i = 0; i < 12; ++i) rows.push_back({i < 11 ? i + 1 : 13, 3, names[i]});
    rows.push_back({20, 4, "Moss"});
    rows.push_back({30, 2, "Nook"});
    rows.push_back({40, 5, "Opal"});
    return rows;
}

std::string PetTableFile(unsigned firstItem, bool shared) {
    PetFile file;
    for (const PetRow& row : PetRows()) {
        PropPet pet;
        pet.petId = row.id;
        pet.grade = row.grade;
        // With the default 50000, pet 20 is summoned by item 50020, or by 50000 like all the
        // others when `shared`.
        pet.itemId = shared ? firstItem : PetItem(row.id, firstItem);
        pet.time = 600;
        pet.lootingRange = 105; // the growth road's loot hand-off reaches items this far
        pet.name = row.name;
        if (row.id == 1) pet.bonuses = {{10, 1, 5.0, 0}, {12, 8, 2.5, 0}};
        file.pets.push_back(pet);
    }
    PropPetCollection trio;
    trio.collectionId = 1;
    // Members are pet ids, so they have to stay among the ids of PetRows.
    trio.pets = {1, 2, 20};
    trio.bonuses = {{10, 1, 3.0, 0}};
    trio.name = "Trio";
    file.collections.push_back(trio);
    PropPetCollection solo;
    solo.collectionId = 2;
    solo.pets = {30};
    solo.bonuses = {{10, 1, 1.5, 0}, {11, 1, 4.0, 0}};
    solo.name = "Solo";
    file.collections.push_back(solo);
    return BuildPetFile(file);
}

std::string PetItemFile(int model, unsigned firstItem) {
    std::vector<ItemRecord> records;
    std::vector<SheetEntry> sheet;
    uint32_t nameId = 2000;
    // Ties a record to its text: both take the current `nameId`, which moves on only in the sheet
    // entry. The first pet gets 2000, the next 2001.
    auto record = [&](int index, short stack, const std::string& name) {
        ItemRecord r;
        r.prop.index = index;
        r.prop.itemKind = 56;
        r.prop.stackMax = stack;
        r.prop.equipPart = r.prop.equipPart2 = -1;
        r.ids.name = nameId;
        sheet.push_back({0, nameId++, name});
        return r;
    };
    for (const PetRow& row : PetRows()) {
        ItemRecord pet = record(static_cast<int>(PetItem(row.id, firstItem)), 1, row.name);
        pet.prop.morphId = model;
        records.push_back(pet);
    }
    records.push_back(record(21614, 99, "Summon scroll"));
    return BuildItemFile(sheet, records);
}

std::map<std::string, std::string> PetFigureFiles(const std::string& pack, int model) {
    std::map<std::string, std::string> files;
    SprPackSpec figure = GridSprPack(12, 6, 64);
    for (SprSectionSpec& section : figure.sections) section.playMode = 1; // looping
    files["sprite/" + pack] = BuildSprPack(figure);
    // The three skeleton files share this stem, and the atlas names its page by the bare file
    // name, so a renamed .png must be renamed there too.
    const std::string stem = "interface/spine/pet/" + std::to_string(model) + "_pet";
    files[stem + ".json"] = skeletonJson({{"idle", 1.0f}});
    files[stem + ".atlas"] = skeletonAtlas(std::to_string(model) + "_pet.png");
    files[stem + ".png"] = skeletonPagePng();
    // Each grade's background in a colour of its own, the empty card grey.
    for (int grade = 0; grade <= 7; ++grade) {
        char name[64];
        std::snprintf(name, sizeof name, "interface/buddy/ui_pet_grade%02d_background.png", grade);
        std::vector<uint8_t> pixels(120 * 140 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            // Red rises and green falls with the grade: grade 0 is (40, 200), grade 7 is (215,
            // 60). Both stay within a byte for the eight grades.
            pixels[i] = static_cast<uint8_t>(40 + 25 * grade);
            pixels[i + 1] = static_cast<uint8_t>(200 - 20 * grade);
            pixels[i + 2] = 120;
            pixels[i + 3] = 255;
        }
        files[name] = encodePng(pixels, 120, 140, true);
    }
    // All four channels hold 90, alpha included, unlike the opaque grade backgrounds.
    files["interface/buddy/ui_pet_select_background.png"] =
        encodePng(std::vector<uint8_t>(120 * 140 * 4, 90), 120, 140, true);
    return files;
}

std::string PetSpriteCatalogue() {
    SpriteDatSpec catalogue;
    // Both slot counts are one above the highest number used: 6 for type 5, 2 for model 1.
    catalogue.typeSlots = 6;
    SpriteDatType movers;
    movers.nameId = catalogue.Text("mover");
    movers.index = 5;
    movers.modelSlots = 2;
    SpriteDatModel pup = catalogue.Model(1, "pup", false, 11);
    pup.motions.push_back(catalogue.Motion(10, "stand"));
    // push_back copies, so the motion has to be in the model before this, and the model in the
    // type before the type is added.
    movers.models.push_back(pup);
    catalogue.types.push_back(movers);
    return BuildSpriteDat(catalogue);
}

} // namespace umbtest
