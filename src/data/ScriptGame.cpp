/*
 * Turns numeric game codes into display text and small lookup numbers. Fixed words go through
 * LocalText, while class, grade, kind and option names come from the CPropScriptText tables and
 * read as empty text when no table instance exists. An option line is assembled in
 * GetAddOptionString, which takes its name from GetAttribute and its number from
 * GetOptionNumberString, where the kind lists below decide the scaling. The race and enhancement
 * lookups read CPropMisc and fall back to neutral values without it.
 */
#include <cmath>

#include "core/StringUtil.h"
#include "data/ActivePlayer.h"
#include "data/ItemView.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropMisc.h"
#include "data/PropText.h"
#include "data/Script.h"

namespace {

CPropScriptText* ScriptTexts() {
    return CPropScriptText::GetInstance();
}

// Attribute kinds whose value is a rate: shown times 100 as a percentage.
bool IsRateKind(int kind) {
    switch (kind) {
    case 79:
    case 80:
    case 81:
    case 87:
    case 88:
    case 89:
    case 91:
    case 92: return true;
    default: return false;
    }
}

// Attribute kinds whose value is already a percentage: shown as it is, with "%".
bool IsPercentKind(int kind) {
    switch (kind) {
    case 28:
    case 29:
    case 30:
    case 32:
    case 33:
    case 34:
    case 36:
    case 37:
    case 38:
    case 39:
    case 41:
    case 50:
    case 51:
    case 55:
    case 56:
    case 60:
    case 62:
    case 78: return true;
    default: return false;
    }
}

// Truncation toward zero that stays defined for values no int holds (table data can be anything):
// they are cut to the int range, NaN gives 0.
int TruncToInt(double value) {
    // NaN fails both range comparisons below, so without this test it would reach the cast, which
    // is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int, so its
    // negated literal would have a wider type.
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

} // namespace

std::string CScript::GetRaceName(int race) {
    if (race == 1) return LocalText("슬레이어");
    if (race == 2) return LocalText("뱀파이어");
    return LocalText("공용");
}

std::string CScript::GetClassName(int cls) {
    CPropScriptText* texts = ScriptTexts();
    return texts ? texts->GetPropClassName(cls) : std::string();
}

std::string CScript::GetClassNameRenew(int cls) {
    return GetClassName(cls);
}

std::string CScript::GetGender(int gender) {
    if (gender == 0) return LocalText("남성");
    if (gender == 1) return LocalText("여성");
    return std::string();
}

std::string CScript::GetItemGender(int gender) {
    if (gender == 0) return LocalText("남성전용");
    if (gender == 1) return LocalText("여성전용");
    return LocalText("양성공용");
}

std::string CScript::GetItemGrade(int grade) {
    CPropScriptText* texts = ScriptTexts();
    return texts ? texts->GetGradeName(grade) : std::string();
}

std::string CScript::GetItemKind2(int kind2) {
    CPropScriptText* texts = ScriptTexts();
    return texts ? texts->GetItemKind2Name(kind2) : std::string();
}

std::string CScript::GetAttribute(int kind) {
    // The option name is looked up by kind and by the active player's race; race 0 is passed while
    // there is no player.
    const IActivePlayer* player = GetActivePlayer();
    CPropScriptText* texts = ScriptTexts();
    return texts ? texts->GetOptionName(kind, player ? player->GetRace() : 0) : std::string();
}

// The quest label is set first and serves as a default: it survives a missing prop or an unlisted
// kind, but a listed kind overwrites it. A quest item of kind 20 therefore reads "기타", and one of
// kind 8 keeps the quest label.
std::string CScript::GetItemKind(CItem* item) {
    std::string text;
    if (!item) return text;
    IItemView& view = ItemView();
    if (view.IsQuestItem(*item)) text = LocalText("퀘스트 아이템");
    const PropItem* prop = view.GetProp(*item);
    if (!prop) return text;
    switch (prop->itemKind) {
    case 19: text = LocalText("강화아이템"); break;
    case 20: text = LocalText("기타"); break;
    case 31:
        if (prop->itemKind2 == 35)
            text = LocalText("보호수정");
        else if (prop->itemKind2 == 36)
            text = LocalText("증폭수정");
        else if (prop->itemKind2 == 34)
            text = LocalText("피해수정");
        break;
    case 32: text = LocalText("원소수정"); break;
    case 33: text = LocalText("기능성 아이템"); break;
    default: break;
    }
    return text;
}

std::string CScript::GetItemTypeKind(int itemKind) {
    if (itemKind == 8) return LocalText("공격력");
    if (itemKind == 9) return LocalText("방어력");
    return "N/A";
}

std::string CScript::GetItemBonding(bool bound, int bondingType) {
    // An item already bound reports that state whatever its bonding type; type 2 matters only
    // before binding.
    if (bound) return LocalText("귀속중");
    if (bondingType == 2) return LocalText("착용시 귀속");
    return std::string();
}

std::string CScript::GetGuildAuth(int rank) {
    switch (rank) {
    case 0: return LocalText("신입");
    case 1: return LocalText("일반 ");
    case 2: return LocalText("우수");
    case 8: return LocalText("부길드장");
    case 9: return LocalText("길드장");
    default: return std::string();
    }
}

std::string CScript::GetSpiritSlotGrade(int grade) {
    switch (grade) {
    case 1: return LocalText("중급");
    case 2: return LocalText("상급");
    case 3: return LocalText("고급");
    default: return LocalText("일반");
    }
}

std::string CScript::GetFixValue(int) {
    return LocalText("정상");
}

std::string CScript::GetEnterContentsFromPhasingZoneString() {
    return LocalText("위상존에서는 해당 컨텐츠를 사용할 수 없습니다.\n"
                     "진행 중인 퀘스트를 삭제하고 위상존에서 퇴장하시겠습니까?");
}

std::string CScript::GetUseFunctionFromPhasingZoneString() {
    return LocalText("위상존에서는 해당 기능을 사용할 수 없습니다.\n"
                     "진행 중인 퀘스트를 삭제하고 위상존에서 퇴장하시겠습니까?");
}

std::string CScript::GetExitPhasingZoneString() {
    return LocalText("위상존에서 퇴장하시겠습니까?\n퇴장시 진행중인 퀘스트가 삭제 됩니다.");
}

std::string CScript::GetOptionNumberString(int kind, int valueType, float value, bool plus) {
    // Zero leaves before the value type is looked at, so it gives "+0" even when plus is false or
    // the type is one that otherwise yields empty text.
    if (value == 0) return "+0";
    float v = value;
    std::string sign;
    std::string number;
    if (valueType == 6) {
        // Kind 12 is negated before the sign is judged, so a value of -0.05 shows as "+5.00%" when
        // plus is set.
        if (kind == 12) v = -v;
        if (v > 0 && plus) sign = "+";
        number = StringFormat("%0.2f%%", static_cast<double>(v * 100.0f));
    } else {
        if (v > 0 && plus) sign = "+"; // judged before the negation of kind 29
        // Rates are scaled and percentages are not: 0.05 of a rate kind and 5 of a percentage kind
        // both print "5.00%". The two kind lists share no entry.
        if (IsRateKind(kind)) {
            number = StringFormat("%0.2f%%", static_cast<double>(v * 100.0f));
        } else if (IsPercentKind(kind)) {
            if (kind == 29) v = -v;
            number = StringFormat("%0.2f%%", static_cast<double>(v));
        } else if (v - std::trunc(v) == 0) {
            // Whole values lose their decimals: 12.0 prints "12", while 12.5 falls to the next
            // branch and prints "12.50".
            number = StringFormat("%d", TruncToInt(v));
        } else {
            number = StringFormat("%0.2f", static_cast<double>(v));
        }
    }
    // The value type decides whether the number is shown at all. For a kind in neither list, 12
    // with plus set gives "+12" for type 1 and "+12%" for type 8. An unlisted type gives empty
    // text, which GetAddOptionString takes as the signal to drop the line.
    switch (valueType) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 7: return sign + number;
    case 8: return sign + number + "%";
    default: return std::string();
    }
}

// Builds "name: number" with an optional wrapping. With prefix "[", suffix "]", value 5, type 1
// and a plain kind named X, the result is "[X: +5]". The suffix is used only together with a
// prefix.
std::string CScript::GetAddOptionString(int kind, int valueType, float value, const std::string& prefix,
                                        const std::string& suffix, int itemId) {
    std::string name = GetAttribute(kind);
    // Checked before the item override below, so a kind named "NONE" yields no line for item 5796
    // either.
    if (name == "NONE") return std::string();
    if (itemId == 5796) name = LocalText("마나");
    std::string line = prefix.empty() ? name : prefix + name;
    const std::string number = GetOptionNumberString(kind, valueType, value, true);
    if (number.empty()) return std::string();
    line += ": " + number;
    if (!prefix.empty()) line += suffix;
    return line;
}

// Gives 0 for an unknown class or an absent table, a value GetRaceName shows as "공용".
int CScript::GetRace(int cls) {
    CPropMisc* misc = CPropMisc::GetInstance();
    const PROPCLASS* row = misc ? misc->GetClass(cls) : nullptr;
    return row ? row->race : 0;
}

// Writes the outputs only for combinations it knows, so the caller must initialise both. Kind 9
// with sub-kind 10 sets 25 and 9; kind 9 with an unlisted sub-kind sets first and leaves second as
// it was.
void CScript::GetItemKindAttrType(int itemKind, int itemKind2, int& first, int& second) {
    switch (itemKind) {
    case 8:
        first = 44;
        second = 45;
        break;
    case 9:
        first = 25;
        if (itemKind2 == 10)
            second = 9;
        else if (itemKind2 >= 11 && itemKind2 <= 13)
            second = 8;
        else if (itemKind2 == 638)
            second = 75;
        break;
    case 39:
    case 54:
        first = 9;
        if (itemKind2 == 29)
            second = 8;
        else if (itemKind2 == 25)
            second = 26;
        else if (itemKind2 == 27)
            second = 25;
        break;
    case 68:
        first = 57;
        second = 8;
        break;
    default: break;
    }
}

// Computes the increase over the base, not the enhanced total. With base 100, a rate of 1.5 at
// level 5 and 1.0 at level 0, it is 100 * 0.5 + 5 = 55. Without the table both rates are 1.0 and
// only the level remains.
int CScript::GetEnhanceCalc(int base, int level, int itemKind) {
    CPropMisc* misc = CPropMisc::GetInstance();
    const float rate = misc ? misc->GetIncreaseRate(level, itemKind) : 1.0f;
    const float rate0 = misc ? misc->GetIncreaseRate(0, itemKind) : 1.0f;
    const float result = static_cast<float>(base) * (rate - rate0) + static_cast<float>(level);
    return TruncToInt(result);
}

float CScript::IG_GetValue(int priceType) {
    switch (priceType) {
    case 2: return 1.2f;
    case 3: return 1.3f;
    case 4: return 1.4f;
    case 5: return 1.5f;
    case 6: return 1.75f;
    case 7: return 2.5f;
    default: return 1.0f;
    }
}

// The positions 1 to 8 are each given to one type, and 0 means that the type has none. A new type
// needs a number not yet taken.
int CScript::GetCharacteristicPos(int type) {
    switch (type) {
    case 0: return 6;
    case 1: return 4;
    case 2: return 2;
    case 4: return 5;
    case 5: return 7;
    case 7: return 8;
    case 8: return 3;
    case 13: return 1;
    default: return 0;
    }
}
