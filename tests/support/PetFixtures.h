#pragma once
#include <map>
#include <string>
#include <vector>

// The pet screens' fixtures, shared by their tests, benchmarks and the sample folder:
//   the table: grade-3 pets 1 to 11 and 13 ("Ash" ... "Lark"; no pet 12), each looting within 105, the grade-4 pet 20
//   "Moss", the grade-2 pet 30 "Nook", the grade-5 pet 40 "Opal", each of item PetItem(id) and 600 seconds, pet 1 with
//   two options (attribute 10 value 5, attribute 12 2.5 %); collections 1 "Trio" (pets 1, 2, 20; attribute 10 + 3) and
//   2 "Solo" (pet 30; attribute 10 + 1.5, attribute 11 + 4) the figures: a sprite pack of six looping sections (16 x 16
//   frames) for the pets' model, its skeleton "interface/spine/pet/<model>_pet" (with "idle"), the grade backgrounds
//   and the empty card
namespace umbtest {

struct PetRow {
    int id, grade;
    std::string name;
};
std::vector<PetRow> PetRows();
// The item each pet is summoned by.
inline unsigned PetItem(int petId, unsigned first = 50000) {
    return first + static_cast<unsigned>(petId);
}
// configure/proppet.dat; the pets' items from `firstItem` + id, or all `firstItem` when `shared`.
std::string PetTableFile(unsigned firstItem = 50000, bool shared = false);
// The sprite catalogue of the pet figures: mover type 5 with model 1 "pup" (11 frames) standing (motion 10).
std::string PetSpriteCatalogue();
// configure/propitem.dat of the pets' items (drawn by `model`) and the summon scroll 21614.
std::string PetItemFile(int model, unsigned firstItem = 50000);
// The figure files: `pack` under sprite/, the skeleton of `model`, the card images under interface/buddy/.
std::map<std::string, std::string> PetFigureFiles(const std::string& pack, int model);

} // namespace umbtest
