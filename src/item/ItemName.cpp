// The names of an item and the sprite and effect files drawn for it. "pm_" and "pf_" pick the male and
// female body; the label is the item's model label (model type 4).
#include <cstdio>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "item/Item.h"
#include "item/ItemWorld.h"

namespace {

std::string BodyPrefix(bool female) {
    return female ? "pf_" : "pm_";
}

// Pads to at least two digits: 3 gives "03", 12 stays "12" and 123 keeps all three.
std::string TwoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Turns a null suffix into empty text, since a std::string must not be built from a null pointer.
std::string Text(const char* text) {
    return text ? text : "";
}

std::string LabelOf(int index) {
    return ItemWorld().GetModelLabel(index);
}

} // namespace

// Kind 37 is decided first, so such an item shows its level and prop name even when m_strName is
// set, for example "Lv 3 " before the name. For other kinds m_strName wins over the prop's name.
std::string CItem::GetName(bool) const {
    const PropItem* prop = GetProp();
    if (!prop) return "not found prop";
    if (prop->itemKind == 37) {
        if (m_nSpecialLevel == 0) return prop->GetNameString();
        char text[512];
        std::snprintf(text, sizeof text, "Lv %d %s", m_nSpecialLevel, prop->GetNameString().c_str());
        return text;
    }
    if (!m_strName.empty()) return m_strName;
    return prop->GetNameString();
}

// Puts the parts in a fixed order: the belonging mark, then the level, then the name. A level of 7
// adds "+7 ", while level 0 adds nothing.
std::string CItem::GetNameWithBelonging() const {
    std::string name;
    if (IsBelonging()) name = LocalText("[귀속] ");
    if (m_nSpecialLevel > 0) name += "+" + std::to_string(m_nSpecialLevel) + " ";
    name += LocalText("%s", GetName(true).c_str());
    return name;
}

std::string CItem::GetWeaponName() const {
    static const char* const kWords[] = {"wpnassault",     "wpndarkeye", "wpnchaser",
                                         "wpnbloodwalker", "wpntitan",   "wpndemonica"};
    const PropItem* prop = GetProp();
    // Kinds 1 to 6 map to entries 0 to 5, so kind 2 gives "wpndarkeye". The empty result also
    // covers an item without a prop, and the effect file names below rely on that.
    if (!prop || prop->itemKind2 < 1 || prop->itemKind2 > 6) return "";
    return kWords[prop->itemKind2 - 1];
}

std::string CItem::GetPartsFileName(bool female, const char* suffix) const {
    return "parts/" + BodyPrefix(female) + LabelOf(m_nIndex) + "_" + Text(suffix) + ".bin";
}

std::string CItem::GetAvatarPartsFileName(const char* suffix) const {
    return "m_" + LabelOf(m_nIndex) + "_" + Text(suffix) + ".bin";
}

std::string CItem::GetAvatarPartsFileNamePng(int, const char*) const {
    return PrefixPath::gui + "/char_parts_image/" + LabelOf(m_nIndex) + ".png";
}

std::string CItem::GetAvatarPartsFileNamePngEx(int) const {
    return MakePathWithDir(PrefixPath::gui, "equipped_mover/avatar/") + LabelOf(m_nIndex) + "_stop.bin";
}

std::string CItem::GetPartsFileNamePng(bool female, const char* suffix) const {
    return PrefixPath::gui + "/char_parts_image/" + BodyPrefix(female) + LabelOf(m_nIndex) + "_" + Text(suffix) +
           ".png";
}

std::string CItem::GetPartsFileNamePngEx(bool female) const {
    return PrefixPath::gui + "/equipped_mover/" + BodyPrefix(female) + LabelOf(m_nIndex) + "_stop.bin";
}

// For a male body, weapon kind 1, auraSfx 4 and suffix "atk" the result is
// "parts/pm_wpnassaultaura04_atk_03.bin".
std::string CItem::GetSfxAuraFileName(bool female, const char* suffix) const {
    const std::string weapon = GetWeaponName();
    if (weapon.empty()) return "";
    return "parts/" + BodyPrefix(female) + weapon + "aura" + TwoDigits(GetProp()->auraSfx) + "_" + Text(suffix) + "_" +
           TwoDigits(3) + ".bin";
}

std::string CItem::GetSfxAuraDeadStayFileName(bool female) const {
    if (!IsSfxAura()) return "";
    const std::string weapon = GetWeaponName();
    if (weapon.empty()) return "";
    return "parts/" + BodyPrefix(female) + weapon + "aura" + TwoDigits(GetProp()->auraSfx) + "_deadsty_" +
           TwoDigits(3) + ".bin";
}

std::string CItem::GetSfxTrackFileName(bool female, const char* suffix) const {
    const std::string weapon = GetWeaponName();
    // The weapon test must stay on the left: a non-empty weapon name means that there is a prop,
    // and GetProp() is dereferenced right after it. A trackSfx of 0 means no track file.
    if (weapon.empty() || GetProp()->trackSfx == 0) return "";
    return "parts/" + BodyPrefix(female) + weapon + "track" + TwoDigits(GetProp()->trackSfx) + "_" + Text(suffix) +
           "_" + TwoDigits(0) + ".bin";
}
