#include "data/PropItem.h"

#include <cmath>

#include "core/Ar.h"
#include "data/Project.h"
#include "data/PropBase.h"

IMPLEMENT_PROP_INSTANCE(CPropItem)

namespace {

// A float of the file as an int, truncated toward zero; 0 for a value no int can hold.
int TruncateToInt(float value) {
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f) return 0;
    return static_cast<int>(value);
}

short Short(CAr& ar) {
    return static_cast<short>(ar.GetInt());
}
signed char Char(CAr& ar) {
    return static_cast<signed char>(ar.GetInt());
}

} // namespace

int PropItem::GetValue(int key) const {
    switch (key) {
    case 14: return abilityMin;
    case 15: return abilityMax;
    case 12: return abilityExtra;
    default: return 0;
    }
}

int PropItem::GetAttrCount() const {
    int count = 0;
    for (const ItemAttrModif& modif : attrModif) count += (modif.nAttribute != 0 && modif.dValue != 0.0) ? 1 : 0;
    return count;
}

int CPropItem::ReadFile(CFileIO& file) {
    const int ids = CPropCtrl::ReadFile(file);
    std::vector<CLASSSKILL>& skills = prj.GetClassSkills();
    const unsigned count =
        BoundedCount(file.GetWord(), static_cast<unsigned long long>(RemainingBytes(file)), 3, "item class skills");
    if (count != 0) {
        skills.assign(count, CLASSSKILL{});
        for (CLASSSKILL& skill : skills) {
            skill.byClass = file.GetByte();
            skill.wSkill = file.GetWord();
        }
    }
    return ids;
}

PropCtrl* CPropItem::ReadAt(CFileIO& file, int id) {
    std::vector<unsigned char> bytes;
    if (!ReadRecordBytes(file, id, kRecordSize, bytes)) return nullptr;
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ar.SetShortReadEnds(true);
    auto prop = std::make_unique<PropItem>();
    ReadPropHead(ar, prop.get());
    ReadItemPart(ar, prop.get());
    return prop.release();
}

// Item part, offsets from the start of the record (i32 unless told; cut to the field's width):
//   52 groupId  56 setItemId  60 stackMax  64 unlimitedUse  68 abilityMin  72 abilityMax
//   76 reqPromotion  80 itemKind  84 itemKind2  88 abilityExtra  92 morphId  96 f32 weight  100 price
//   104 learnItemCount  108 range  112 areaRange  116 extra1  120 attackStyle  124 skipped
//   128 goodDeed  132 f32 skipped  136 skipped  140 buffParam  144 refreshGroup  148 buffTimeStack
//   152 buffType  156 f32 buffTime (truncated)  160 f32 coolTime
//   164 3 x {i32 attribute, i32 value type, f32 value}  200 skipped  204 skillType  208 passive
//   212 reqMP  216 reqSkill  220 reqSkillLevel  224 extra2  228 extra3  232 2 x skipped
//   240 u8 reqRace  241 u8 reqClass1  242 u8 reqClass2  243 socketColor  247 skipped  251 equipPart2
//   255 extra4  259 flags bits 7-8 (low two bits)  263 5 x bool flags bits 0-4  268 extra5
//   272 equipPart  276 fakeEquipPart  280 u8 range type (low two bits, flags bits 5-6)  281 useTarget
//   285 4 x socketKind  301 level  305 reqLevel  309 grade  313 motion  317 extra6  321 sfx
//   325 trackSfx  329 auraSfx  333 useTime  337 expireType  341 skipped
//   345 u32 sound 1, 349 u32 sound 2 (sheet text ids of sound file names)  353 i16 activeSkill
//   355 12 x bool skipped  367 12 x u32 summaryText  415 12 x u32 dropRouteText  463 control tail
void CPropItem::ReadItemPart(CAr& ar, PropItem* prop) {
    prop->groupId = ar.GetInt();
    prop->setItemId = ar.GetInt();
    prop->stackMax = Short(ar);
    prop->unlimitedUse = Short(ar);
    prop->abilityMin = ar.GetInt();
    prop->abilityMax = ar.GetInt();
    prop->reqPromotion = Char(ar);
    prop->itemKind = Short(ar);
    prop->itemKind2 = Short(ar);
    prop->abilityExtra = ar.GetInt();
    prop->morphId = ar.GetInt();
    prop->weight = ar.GetFloat();
    prop->price = ar.GetInt();
    prop->learnItemCount = ar.GetInt();
    prop->range = ar.GetInt();
    prop->areaRange = ar.GetInt();
    prop->extra1 = Short(ar);
    prop->attackStyle = Char(ar);
    ar.GetInt();
    prop->goodDeed = Char(ar);
    ar.GetFloat();
    ar.GetInt();
    prop->buffParam = ar.GetInt();
    prop->refreshGroup = ar.GetInt();
    prop->buffTimeStack = ar.GetInt();
    prop->buffType = ar.GetInt();
    prop->buffTime = TruncateToInt(ar.GetFloat());
    prop->coolTime = ar.GetFloat();
    for (ItemAttrModif& modif : prop->attrModif) {
        modif.nAttribute = ar.GetInt();
        modif.nValueType = ar.GetInt();
        modif.dValue = ar.GetFloat();
    }
    ar.GetInt();
    prop->skillType = ar.GetInt();
    prop->passive = ar.GetInt();
    prop->reqMP = ar.GetInt();
    prop->reqSkill = static_cast<unsigned short>(ar.GetInt());
    prop->reqSkillLevel = static_cast<unsigned short>(ar.GetInt());
    prop->extra2 = Short(ar);
    prop->extra3 = Short(ar);
    ar.GetInt();
    ar.GetInt();
    prop->reqRace = ar.GetByte();
    prop->reqClass1 = ar.GetByte();
    prop->reqClass2 = ar.GetByte();
    prop->socketColor = static_cast<unsigned char>(ar.GetInt());
    ar.GetInt();
    prop->equipPart2 = Short(ar);
    prop->extra4 = ar.GetInt();
    unsigned flags = (ar.GetUnsigned() & 3u) << 7;
    for (unsigned bit = 0; bit < 5; ++bit) flags |= (ar.GetBool() ? 1u : 0u) << bit;
    prop->extra5 = ar.GetInt();
    prop->equipPart = Short(ar);
    prop->fakeEquipPart = Short(ar);
    flags |= (ar.GetByte() & 3u) << 5;
    prop->flags = static_cast<unsigned short>(flags);
    prop->useTarget = static_cast<unsigned char>(ar.GetInt());
    for (short& kind : prop->socketKind) kind = Short(ar);
    prop->level = Short(ar);
    prop->reqLevel = Short(ar);
    prop->grade = ar.GetInt();
    prop->motion = Short(ar);
    prop->extra6 = ar.GetInt();
    prop->sfx = ar.GetInt();
    prop->trackSfx = Short(ar);
    prop->auraSfx = Short(ar);
    prop->useTime = ar.GetInt();
    prop->expireType = ar.GetInt();
    ar.GetInt();
    prop->reserved = 0;
    prop->sound1 = ReadSoundId(ar);
    prop->sound2 = ReadSoundId(ar);
    prop->activeSkill = ar.GetShort();
    for (int i = 0; i < CPropLanguage::kLanguageColumns; ++i) ar.GetBool();
    prop->summaryText = static_cast<unsigned short>(ReadLangTextId(ar));
    prop->dropRouteText = static_cast<unsigned short>(ReadLangTextId(ar));
    ReadPropCtrl(ar, prop);
}

std::string CPropItem::GetSummary(PropItem* prop) const {
    return prop ? GetTextAt(prop->summaryText) : std::string();
}

std::string CPropItem::GetDropRoute(PropItem* prop) const {
    return prop ? GetTextAt(prop->dropRouteText) : std::string();
}
