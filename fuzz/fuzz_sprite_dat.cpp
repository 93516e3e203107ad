// Arbitrary bytes as the model catalogue "configure/sprite.dat", then the name look-ups the world and
// the pack loader make for every type, model and motion the bytes filled.
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "platform/core/log.h"
#include "render/ModelManager2D.h"
#include "shell/ModelId.h"
#include "shell/SoundPlayer.h"

// Load may throw part way through; the walk still runs afterwards, over whatever types and models
// were stored before that.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static's initialiser calls setCapacity on the first input only; the bool merely carries
    // it.
    static bool once = (plat::core::Log::setCapacity(64), true);
    (void)once;
    std::vector<uint8_t> bytes(data, data + size);
    CModelManager2D models;
    // The archive is given this object's address, so the guard is declared first and outlives it.
    CArException guard("fuzz");
    CAr ar(bytes.data(), static_cast<unsigned>(size), 1);
    ar.SetException(&guard);
    try {
        models.Load(ar);
    } catch (CArException*) {}

    std::vector<uint64_t> ids;
    for (const auto& [type, typeLabel] : models.GetTypeLabels()) {
        models.GetObjectSize(type);
        for (const auto& [index, model] : typeLabel->GetChildren()) {
            ids.push_back(MakeModelId(type, index, 1, 2));
            const int slots = model->GetSlotCount();
            // A model with 4 slots is asked for motions -1, 0, 4 and 5, so indexes that need not
            // be stored are looked up too.
            for (int motion : {-1, 0, slots, slots + 1}) {
                models.MakeString(type, index, motion, 3, -1);
                models.GetSourceName(type, index, motion);
            }
            for (const auto& [motion, label] : model->GetChildren()) {
                models.MakeString(type, index, motion, -1, -1);
                models.GetFullName(type, index, motion, 12, 34);
                models.GetSourceName(type, index, motion);
                models.GetColor(type, index, motion);
                models.IsSpritePack(type, index, motion);
            }
        }
    }
    std::set<std::string> names;
    models.GetExcludeNameVector(ids, names);
    // The singleton outlives the run, unlike the local models, so it is reset before the next
    // input.
    CSoundPlayer::GetInstance()->Reset();
    return 0;
}
