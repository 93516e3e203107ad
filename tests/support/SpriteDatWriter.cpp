/*
 * Turns a model catalogue held in memory into the bytes of "configure/sprite.dat". A spec is
 * filled first, with Text handing out the ids that records store for their names and sounds;
 * BuildSpriteDatLayout then walks it once, texts first and then types with their models and
 * motions nested inside, noting record offsets on the way. Nothing is sorted or checked, so a spec
 * that contradicts itself is written as it stands.
 */
#include "support/SpriteDatWriter.h"

#include "support/TableWriter.h"

namespace umbtest {

// Ids follow the table's size: the first text gets 1, the next new one 2, and a repeated text gets
// its old id back. This relies on entries being numbered from 1 without gaps, so code that appends
// to texts directly has to keep the same numbering.
uint16_t SpriteDatSpec::Text(const std::string& text) {
    for (const auto& [id, known] : texts)
        if (known == text) return id;
    const auto id = static_cast<uint16_t>(texts.size() + 1);
    texts.emplace_back(id, text);
    return id;
}

SpriteDatType SpriteDatSpec::Type(uint16_t index, const std::string& name, uint32_t modelSlots) {
    SpriteDatType type;
    type.nameId = Text(name);
    type.index = index;
    type.modelSlots = modelSlots;
    return type;
}

SpriteDatModel SpriteDatSpec::Model(uint32_t index, const std::string& name, bool fullName, uint16_t motionSlots) {
    SpriteDatModel model;
    model.nameId = Text(name);
    model.index = index;
    model.fullName = fullName;
    model.motionSlots = motionSlots;
    return model;
}

SpriteDatMotion SpriteDatSpec::Motion(uint16_t index, const std::string& name, bool fullName) {
    SpriteDatMotion motion;
    motion.nameId = Text(name);
    motion.index = index;
    motion.fullName = fullName;
    return motion;
}

SpriteDatLayout BuildSpriteDatLayout(const SpriteDatSpec& catalogue) {
    SpriteDatLayout layout;
    TableFileWriter out;
    // A claimed count replaces the number alone; the records that follow stay the same. With
    // claimedTexts = 5 and two texts, the file says 5 and then holds two. A claim of 0 counts as a
    // claim, which is why the unset value is negative.
    out.U32(static_cast<uint32_t>(catalogue.claimedTexts >= 0 ? catalogue.claimedTexts
                                                              : static_cast<long long>(catalogue.texts.size())));
    for (const auto& [id, text] : catalogue.texts) {
        out.U16(id);
        out.Str(text);
    }
    layout.typesAt = out.size();
    out.U16(catalogue.typeSlots);
    out.U16(static_cast<uint16_t>(catalogue.claimedTypes >= 0 ? catalogue.claimedTypes
                                                              : static_cast<long long>(catalogue.types.size())));
    for (const SpriteDatType& type : catalogue.types) {
        out.U16(type.nameId);
        out.U16(type.index);
        out.U8(type.objType);
        out.U32(type.modelSlots);
        out.U32(static_cast<uint32_t>(type.claimedModels >= 0 ? type.claimedModels
                                                              : static_cast<long long>(type.models.size())));
        for (const SpriteDatModel& model : type.models) {
            // Taken before the first field, so the offset points at the model's name id. The list
            // runs on across types, as motionAt does across models: with two motions in the first
            // model, the second model's first motion is motionAt[2].
            layout.modelAt.push_back(out.size());
            out.U16(model.nameId);
            out.Bool(model.fullName);
            out.Bool(model.unused);
            out.U32(model.index);
            out.U8(model.objType);
            out.Bool(model.heightPercent);
            // The cast keeps the bit pattern, so an offset of -2 is written as 0xFFFE.
            out.U16(static_cast<uint16_t>(model.heightOffset));
            out.U32(model.colour);
            out.F32(model.scale);
            out.U16(model.soundId);
            out.U16(model.motionSlots);
            out.U16(static_cast<uint16_t>(model.claimedMotions >= 0 ? model.claimedMotions
                                                                    : static_cast<long long>(model.motions.size())));
            for (const SpriteDatMotion& motion : model.motions) {
                layout.motionAt.push_back(out.size());
                out.U16(motion.nameId);
                out.Bool(motion.fullName);
                out.U16(motion.index);
                out.Bool(motion.heightPercent);
                out.U16(static_cast<uint16_t>(motion.heightOffset));
                out.U32(motion.colour);
                out.F32(motion.scale);
                out.U16(motion.soundId);
                out.Bool(motion.envEffect);
            }
        }
    }
    layout.bytes = out.bytes();
    return layout;
}

std::string BuildSpriteDat(const SpriteDatSpec& catalogue) {
    return BuildSpriteDatLayout(catalogue).bytes;
}

SpriteDatSpec ManyModelsSpriteDat(int models, int motions) {
    SpriteDatSpec catalogue;
    // Six slots cover the indices 0 to 5, and the one type sits at 5.
    catalogue.typeSlots = 6;
    SpriteDatType type;
    type.nameId = catalogue.Text("mon");
    type.index = 5;
    type.modelSlots = static_cast<uint32_t>(models);
    // Registered once, ahead of the models, so that all models share these ids. With two motions
    // the table starts "mon" 1, "act0" 2, its sound 3, "act1" 4, its sound 5, and the first
    // model's name becomes 6.
    std::vector<uint16_t> motionNames, motionSounds;
    for (int k = 0; k < motions; ++k) {
        motionNames.push_back(catalogue.Text("act" + std::to_string(k)));
        motionSounds.push_back(catalogue.Text("snd_act" + std::to_string(k) + ".mp3"));
    }
    type.models.reserve(static_cast<size_t>(models));
    // Model names are unique: look-ups by text in Text() would be quadratic, so ids are laid out here.
    for (int i = 0; i < models; ++i) {
        const auto id = static_cast<uint16_t>(catalogue.texts.size() + 1);
        catalogue.texts.emplace_back(id, "m" + std::to_string(i) + "_00");
        SpriteDatModel model;
        model.nameId = id;
        model.index = static_cast<uint32_t>(i);
        model.scale = 1.25f;
        // One slot more than there are motions, because the indices below run from 1 to `motions`
        // and slot 0 stays empty.
        model.motionSlots = static_cast<uint16_t>(motions + 1);
        for (int k = 0; k < motions; ++k) {
            SpriteDatMotion motion;
            motion.nameId = motionNames[static_cast<size_t>(k)];
            motion.index = static_cast<uint16_t>(k + 1);
            motion.soundId = motionSounds[static_cast<size_t>(k)];
            model.motions.push_back(motion);
        }
        type.models.push_back(std::move(model));
    }
    catalogue.types.push_back(std::move(type));
    return catalogue;
}

} // namespace umbtest
