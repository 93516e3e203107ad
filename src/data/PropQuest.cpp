#include "data/PropQuest.h"

#include "core/BitArray.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "data/ActivePlayer.h"
#include "data/LocalText.h"
#include "resource/ResFile.h"

IMPLEMENT_PROP_INSTANCE(CPropQuest)

// Reads the values of quest.dat from an open file and keeps count of the bytes left, so that a file
// that ends early is noticed at the first value it cannot give: from then on every read gives 0 or ""
// and IsShort() is true. Loops over counts from the file stop there.
class CQuestFileReader {
public:
    CQuestFileReader(CFileIO& file, long length) : m_file(file), m_nEnd(length) {}

    bool Seek(long offset) {
        if (offset < 0 || offset > m_nEnd || m_file.Seek(offset, 0) != 0) return m_bShort = true, false;
        m_nPos = offset;
        return true;
    }
    bool IsShort() const { return m_bShort; }
    long GetLeft() const { return m_bShort ? 0 : m_nEnd - m_nPos; }

    uint8_t Byte() { return Take(1) ? m_file.GetByte() : 0; }
    bool Bool() { return Take(1) ? m_file.GetBool() != 0 : false; }
    int8_t Char() { return Take(1) ? static_cast<int8_t>(m_file.GetChar()) : 0; }
    uint16_t Word() { return Take(2) ? m_file.GetWord() : 0; }
    int16_t Short() { return Take(2) ? m_file.GetShort() : 0; }
    uint32_t DWord() { return Take(4) ? static_cast<uint32_t>(m_file.GetDWord()) : 0; }
    int32_t Int() { return Take(4) ? m_file.GetInt() : 0; }
    float Float() { return Take(4) ? m_file.GetFloat() : 0.0f; }
    void Skip(long n) {
        if (!Take(n)) return;
        if (m_file.Seek(m_nPos, 0) != 0) m_bShort = true;
    }

    std::string String() {
        if (!Take(1)) return {};
        m_nPos -= 1;
        std::string text = m_file.GetString();
        Resync();
        return text;
    }
    void SkipString() {
        if (!Take(1)) return;
        m_nPos -= 1;
        if (!CPropLanguage::SkipString(m_file)) m_bShort = true;
        Resync();
    }
    std::string LangString() {
        if (!Take(CPropLanguage::kLanguageColumns)) return {};
        m_nPos -= CPropLanguage::kLanguageColumns;
        std::string text = CPropLanguage::ReadLangStringWithFile(m_file);
        Resync();
        return text;
    }

private:
    // Claims n bytes; false (and short from then on) when fewer are left.
    bool Take(long n) {
        if (m_bShort || m_nEnd - m_nPos < n) return m_bShort = true, false;
        m_nPos += n;
        return true;
    }
    // A string's length is only known once it is read: take the file's position, and call a string that
    // ran past the end (the position stopped at the end) short.
    void Resync() {
        long pos = m_file.Tell();
        if (pos < m_nPos || pos > m_nEnd) {
            m_bShort = true;
            return;
        }
        m_nPos = pos;
    }

    CFileIO& m_file;
    long m_nEnd;
    long m_nPos = 0;
    bool m_bShort = false;
};

namespace {

const char* const kTitleHeadKeys[QUEST_KIND_COUNT] = {"[메인]", "[서브]", "[일일]", "[길드]", "[지역]", "[승직]"};

// The 28 bytes after the item and count of a reward entry (chapter and quest rewards):
// u16, u8, 6 x u16, bool, bool, u16, bool, bool, 3 x u16, bool.
constexpr long kRewardEntryTail = 28;
// An entry of the skipped per-class list after the begin items (field 35): 3 x u16, u8, 6 x u16, bool,
// bool, u16, bool, bool, 3 x u16.
constexpr long kSkippedClassEntry = 31;

// Adds up to the pack's capacity and logs once for the entries that do not fit.
struct PackFiller {
    const QuestId& id;
    const char* what = nullptr;
    int nDropped = 0;

    void Add(OBJPACK& pack, int index, int count) {
        if (!pack.Add(index, count)) ++nDropped;
    }
    ~PackFiller() {
        if (nDropped > 0)
            CLogText::LogMobile(plat::core::kWarn,
                                "quest.dat: quest %d/%d lists %d %s past the capacity of %d, dropped", id.wCategory,
                                id.wIndex, nDropped, what, OBJPACK::kCapacity);
    }
};

void ReadConditions(CQuestFileReader& in, const QuestId& id, const char* what, int8_t& count, CONDQUEST* out) {
    const int n = in.Byte();
    int kept = 0;
    for (int i = 0; i < n && !in.IsShort(); ++i) {
        CONDQUEST cond;
        cond.bProgress = in.Bool();
        cond.nCategory = in.Word();
        cond.nIndex = in.Word();
        if (kept < 4) out[kept++] = cond;
    }
    count = static_cast<int8_t>(kept);
    if (n > kept && !in.IsShort())
        CLogText::LogMobile(plat::core::kWarn, "quest.dat: quest %d/%d lists %d %s, 4 kept", id.wCategory, id.wIndex, n,
                            what);
}

// n x (u16 index, u16 count) into a pack.
void ReadPack(CQuestFileReader& in, const QuestId& id, const char* what, OBJPACK& pack) {
    PackFiller filler{id, what};
    const int n = in.Byte();
    for (int i = 0; i < n && !in.IsShort(); ++i) {
        int index = in.Word();
        int count = in.Word();
        filler.Add(pack, index, count);
    }
}

} // namespace

bool OBJPACK::Add(int index, int count) {
    if (wCount >= kCapacity) return false;
    aEntry[wCount].wIndex = static_cast<uint16_t>(index);
    aEntry[wCount].wCount = static_cast<uint16_t>(count);
    ++wCount;
    return true;
}

PROPQUEST::PROPQUEST() = default;

bool PROPQUEST::IsEmptyEndCondition(bool deliverCounts) const {
    if (HasFlag(QUESTFLAG_NO_END_CONDITION)) return true;
    if (deliverCounts && HasFlag(QUESTFLAG_DELIVER_ITEMS)) return true;
    if (chEndQuestCount > 0) return false;
    if (sEndMinLevel != 0 && sEndMaxLevel != 0) return false;
    int gathered = 0;
    for (const OBJPACK& pack : aGatherItems) gathered += pack.wCount;
    if (gathered != 0) return false;
    if (packKillTargets.wCount != 0) return false;
    if (packEventTargets.wCount != 0) return false;
    if (nEndValue != 0) return false;
    if (bHasEndTag2) return false;
    if (sEndCount != 0) return false;
    if (bHasEndTag) return false;
    if (bySummaryLink != 0) return false;
    return true;
}

int PROPQUEST::GetQuestIKind() const {
    for (int i = 0; i < packKillTargets.wCount; ++i)
        if (packKillTargets.aEntry[i].wIndex != 0) return QUEST_IKIND_HUNT;

    int job = 0;
    if (IActivePlayer* player = GetActivePlayer()) job = player->GetClass();
    const int classes[2] = {0, (job > 0 && job < kQuestClassCount) ? job : 0};
    for (int c : classes) {
        const OBJPACK& pack = aGatherItems[c];
        for (int i = 0; i < pack.wCount; ++i)
            if (pack.aEntry[i].wCount != 0 && anGatherSources[c][i] > 0) return QUEST_IKIND_HUNT_DROP;
    }

    for (int i = 0; i < packEventTargets.wCount; ++i)
        if (packEventTargets.aEntry[i].wIndex != 0) return QUEST_IKIND_EVENT;
    if (HasFlag(QUESTFLAG_NO_END_CONDITION)) return QUEST_IKIND_TALK;
    return QUEST_IKIND_GATHER;
}

int PROPQUEST::GetMoveZoneId(int kind) const {
    switch (kind) {
    case 0: return sBeginZone;
    case 1: return nTargetZone;
    case 2: return nEndZone;
    default: return 0;
    }
}

PROPQUEST* PROPQUESTCATEGORY::GetPropQuest(int index) const {
    if (index < 0 || index >= static_cast<int>(vecQuests.size())) return nullptr;
    return vecQuests[static_cast<size_t>(index)];
}

CPropQuest::~CPropQuest() {
    Clear();
}

bool CPropQuest::Load() {
    CResFile file;
    if (!file.Open(MakePath(GetFileName()).c_str(), "rb")) {
        CLogText::LogMobile(plat::core::kWarn, "quest.dat: %s cannot be opened", GetFileName().c_str());
        return false;
    }
    Clear();
    ReadFile(file);
    Init();
    file.Close();
    return true;
}

int CPropQuest::ReadFile(CFileIO& file) {
    const long length = file.GetLength(); // also puts the position back at the start
    CQuestFileReader in(file, length);
    ReadIndex(in);
    if (in.IsShort()) CLogText::LogMobile(plat::core::kWarn, "quest.dat: the index ends early (%ld bytes)", length);
    return 1;
}

void CPropQuest::ReadIndex(CQuestFileReader& in) {
    for (QuestId& start : m_aStartQuests) {
        int category = in.Word();
        int index = in.Word();
        start = QuestId(category, index);
    }

    const int slots = in.Byte();
    m_vecChapters.clear();
    m_vecChapters.resize(static_cast<size_t>(slots));
    const int records = in.Byte();
    for (int r = 0; r < records && !in.IsShort(); ++r) {
        auto chapter = std::make_unique<QUESTCHAPTER>();
        const int slot = in.Byte();
        for (int race = 0; race < kQuestRaceCount; ++race) {
            int category = in.Byte();
            int index = in.Byte();
            chapter->aLastQuests[race] = QuestId(category, index);
            const int n = in.Byte();
            for (int i = 0; i < n && !in.IsShort(); ++i) chapter->avecRaceValues[race].push_back(in.Byte());
        }
        chapter->strTitle = in.LangString();
        const int rewards = in.Byte();
        for (int i = 0; i < rewards && !in.IsShort(); ++i) {
            int item = in.Word();
            int count = in.Word();
            in.Skip(kRewardEntryTail);
            if (chapter->nRewardCount < QUESTCHAPTER::kRewardCapacity) {
                chapter->aRewards[chapter->nRewardCount].wIndex = static_cast<uint16_t>(item);
                chapter->aRewards[chapter->nRewardCount].wCount = static_cast<uint16_t>(count);
                ++chapter->nRewardCount;
            }
        }
        if (in.IsShort()) break;
        if (rewards > QUESTCHAPTER::kRewardCapacity)
            CLogText::LogMobile(plat::core::kWarn, "quest.dat: chapter %d lists %d rewards, %d kept", slot, rewards,
                                QUESTCHAPTER::kRewardCapacity);
        if (slot >= slots) {
            CLogText::LogMobile(plat::core::kWarn, "quest.dat: chapter slot %d outside the %d slots, dropped", slot,
                                slots);
            continue;
        }
        m_vecChapters[static_cast<size_t>(slot)] = std::move(chapter);
    }

    const unsigned claimed = in.Word();
    m_nIndexValue = in.Word();
    // Each category costs 8 bytes of index (two levels and an offset): never size the tables past that.
    const unsigned count =
        BoundedCount(claimed, static_cast<unsigned long long>(in.GetLeft()), 8, "quest.dat categories");
    m_nCategoryCount = static_cast<int>(count);
    m_vecMinLevelTable.resize(count);
    m_vecMaxLevelTable.resize(count);
    m_vecCategoryOffsets.resize(count);
    for (auto& level : m_vecMinLevelTable) level = static_cast<int16_t>(in.Word());
    for (auto& level : m_vecMaxLevelTable) level = static_cast<int16_t>(in.Word());
    for (auto& offset : m_vecCategoryOffsets) offset = in.DWord();
    m_vecCategories.resize(count);
}

PROPQUESTCATEGORY* CPropQuest::ReadAt(int category) {
    if (category < 0 || category >= m_nCategoryCount) return nullptr;
    const uint32_t offset = m_vecCategoryOffsets[static_cast<size_t>(category)];
    if (offset == 0) return nullptr;
    CResFile file;
    if (!file.Open(MakePath(GetFileName()).c_str(), "rb")) return nullptr;
    const long length = file.GetLength();
    CQuestFileReader in(file, length);
    if (!in.Seek(static_cast<long>(offset))) {
        CLogText::LogMobile(plat::core::kWarn, "quest.dat: category %d at %u lies past the end (%ld bytes)", category,
                            offset, length);
        return nullptr;
    }
    auto read = std::make_unique<PROPQUESTCATEGORY>();
    if (!ReadCategory(in, category, *read))
        CLogText::LogMobile(plat::core::kWarn, "quest.dat: category %d ends early; %d of its quests read", category,
                            read->nQuestCount);
    return read.release();
}

// Category record: see the class comment. The quests are read into vecRecords first and indexed after,
// so the slots point into a vector that no longer moves.
bool CPropQuest::ReadCategory(CQuestFileReader& in, int slot, PROPQUESTCATEGORY& category) {
    const int slots = in.Word();
    const unsigned claimed = in.Word();
    category.sNumber = static_cast<int16_t>(in.Word());
    category.nKind = in.Byte();
    category.sChapter = in.Byte();
    category.sRace = in.Byte();
    in.Byte();
    category.strName = DeleteHTMLTag(in.LangString());
    if (category.sNumber >= 0 && category.sNumber < m_nCategoryCount) {
        category.nMinLevel = m_vecMinLevelTable[static_cast<size_t>(category.sNumber)];
        category.nMaxLevel = m_vecMaxLevelTable[static_cast<size_t>(category.sNumber)];
    } else {
        CLogText::LogMobile(plat::core::kWarn, "quest.dat: category %d names itself %d, outside the %d categories",
                            slot, category.sNumber, m_nCategoryCount);
    }
    if (category.nKind >= QUEST_KIND_COUNT)
        CLogText::LogMobile(plat::core::kWarn, "quest.dat: category %d has the unknown kind %d", slot, category.nKind);

    // Quest indices are a byte: slots past 255 can never be filled.
    category.vecQuests.assign(static_cast<size_t>(slots < 256 ? slots : 256), nullptr);
    const unsigned count =
        BoundedCount(claimed, static_cast<unsigned long long>(in.GetLeft()), kMinQuestRecordBytes, "quest.dat quests");
    category.vecRecords.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        PROPQUEST quest;
        if (!ReadQuest(in, category, quest)) break; // the record cut short is not kept
        category.vecRecords.push_back(std::move(quest));
    }
    category.nQuestCount = static_cast<int>(category.vecRecords.size());
    for (PROPQUEST& quest : category.vecRecords) {
        if (quest.id.wIndex < 0 || static_cast<size_t>(quest.id.wIndex) >= category.vecQuests.size()) {
            CLogText::LogMobile(plat::core::kWarn,
                                "quest.dat: quest index %d outside the %d slots of category %d, dropped",
                                quest.id.wIndex, slots, slot);
            continue;
        }
        category.vecQuests[quest.id.wIndex] = &quest;
    }
    return !in.IsShort() && category.vecRecords.size() == claimed;
}

// Quest record, in file order ("skip" fields are read past):
//   u8 index; u8 n, n x (u16 category, u8 index) link quests; u16 sort order; u16 extra value 1;
//   string extra text 1; u16 extra value 2; u16 frame link; u16 promotion; u8 summary link; f32 skip;
//   3 bytes flag bits; u8, u8 skip; string skip; bool skip; u8 extra byte; u16 skip; string skip;
//   u16 skip; string skip; string end tag (non-empty: an end condition); u16 skip; lang title;
//   lang description; u8 n, n begin lines (string portrait, lang speaker, lang text, string extra,
//   u8 trigger, i8 slot, i16 value); bool skip; string begin NPC; u16 begin zone;
//   u8 n, n x (bool in progress, u16 category, u16 index) begin conditions; u16 min level;
//   u16 max level; u8 race; u8 class; bool no begin items; unless set, 9 x (u8 n, n x (u16 item,
//   u8 count, i32 skip)) begin items; 9 x (u8 n, n x 31 bytes) skip; string extra text 2;
//   lang target text; string extra text 3; lang extra text 4; u8 n, n progress lines (string portrait,
//   lang speaker, lang text, string extra); u16, u16 linked quest; lang extra text 5; u8 n, n end
//   lines (string portrait, lang speaker, lang text, string extra, u8 trigger); bool skip;
//   string end tag 2; string end NPC; u16 end zone; string end phase; u16 target zone;
//   string target phase; u8 n, n end conditions as above; u16 end min level; u16 end max level;
//   u8 end count; 9 x (u8 n, n x (u16 source, u32 skip, u16 item, u16 count, i32 skip)) gather items;
//   lang end target name; u8 n, n x (u16, u16) kill targets; u8 n, n x (u16, u16) event targets;
//   u16 end value; bool targets are objects; u8 sub mission; when non-zero u16 value, u16 target;
//   9 x (u8 n, n x (u16 item, u16 count, 28 bytes skip)) rewards; 7 x (u32, u32): values A/B, skip,
//   exp, gold, points, guild values, values C/D; u8 n, n x (u16, u16) extra pack;
//   u8 n, n x 5 bytes skip; u8 n, n x 4 bytes skip; string skip.
// False when the file ends inside the record.
bool CPropQuest::ReadQuest(CQuestFileReader& in, const PROPQUESTCATEGORY& category, PROPQUEST& quest) {
    quest.id = QuestId(category.sNumber, in.Byte());
    const QuestId& id = quest.id;

    const int links = in.Byte();
    for (int i = 0; i < links && !in.IsShort(); ++i) {
        int linkCategory = in.Word();
        int linkIndex = in.Byte();
        quest.vecLinkQuests.emplace_back(linkCategory, linkIndex);
    }
    quest.nSortOrder = in.Word();
    quest.nExtraValue1 = in.Word();
    quest.strExtraText1 = in.String();
    quest.sExtraValue2 = static_cast<int16_t>(in.Word());
    quest.sFrameLink = static_cast<int16_t>(in.Word());
    quest.nPromotion = in.Word();
    quest.bySummaryLink = in.Byte();
    in.Skip(4);

    CBitArray bits;
    bits.SetSize(24);
    for (int i = 0; i < 3; ++i) bits.GetData()[i] = in.Byte();
    static const struct {
        int bit;
        uint16_t flag;
    } kFileBits[] = {
        {0, QUESTFLAG_E},          {1, QUESTFLAG_F},
        {2, QUESTFLAG_A},          {4, QUESTFLAG_NO_END_CONDITION},
        {5, QUESTFLAG_B},          {6, QUESTFLAG_REMOTE_BEGIN},
        {7, QUESTFLAG_REMOTE_END}, {8, QUESTFLAG_D},
        {11, QUESTFLAG_TEST},      {14, QUESTFLAG_G},
        {15, QUESTFLAG_H},         {16, QUESTFLAG_DELIVER_ITEMS},
        {19, QUESTFLAG_C},
    };
    for (const auto& map : kFileBits) quest.SetFlag(map.flag, bits.GetAt(map.bit));

    in.Skip(2);
    in.SkipString();
    in.Skip(1);
    quest.byExtraByte = in.Byte();
    in.Skip(2);
    in.SkipString();
    in.Skip(2);
    in.SkipString();
    quest.bHasEndTag = !in.String().empty();
    in.Skip(2);
    quest.strTitle = in.LangString();
    quest.strDescription = in.LangString();

    const int beginLines = in.Byte();
    for (int i = 0; i < beginLines && !in.IsShort(); ++i) {
        QuestDialogue line;
        line.strPortrait = in.String();
        line.strName = in.LangString();
        line.strText = in.LangString();
        line.strTextCopy = line.strText;
        line.strExtra = in.String();
        line.byTrigger = in.Byte();
        line.sTriggerSlot = in.Char();
        line.sTriggerValue = in.Short();
        quest.strBeginTalkText += line.strText;
        if (line.byTrigger != 0) quest.SetFlag(QUESTFLAG_BEGIN_REMOTE_TALK, true);
        quest.vecBeginDialogues.push_back(std::move(line));
    }
    if (quest.IsBeginRemoteTalk()) quest.SetFlag(QUESTFLAG_REMOTE_BEGIN, true);

    in.Skip(1);
    quest.strBeginNpc = in.String();
    quest.sBeginZone = static_cast<int16_t>(in.Word());
    ReadConditions(in, id, "begin conditions", quest.chBeginQuestCount, quest.aBeginQuests);
    quest.sMinLevel = static_cast<int16_t>(in.Word());
    quest.sMaxLevel = static_cast<int16_t>(in.Word());
    quest.chRace = static_cast<int8_t>(in.Byte());
    quest.byJob = in.Byte();
    quest.bNoBeginItems = in.Bool();
    if (!quest.bNoBeginItems) {
        PackFiller filler{id, "begin items"};
        for (OBJPACK& pack : quest.aBeginItems) {
            pack.Clear();
            const int n = in.Byte();
            for (int i = 0; i < n && !in.IsShort(); ++i) {
                int item = in.Word();
                int count = in.Byte();
                in.Skip(4);
                filler.Add(pack, item, count);
            }
        }
    }
    for (int c = 0; c < kQuestClassCount; ++c) in.Skip(static_cast<long>(in.Byte()) * kSkippedClassEntry);

    quest.strExtraText2 = in.String();
    quest.strTargetText = DeleteHTMLTag(in.LangString());
    quest.strExtraText3 = in.String();
    quest.strExtraText4 = DeleteHTMLTag(in.LangString());

    const int progressLines = in.Byte();
    for (int i = 0; i < progressLines && !in.IsShort(); ++i) {
        QuestDialogue line;
        line.strPortrait = in.String();
        line.strName = DeleteHTMLTag(in.LangString());
        line.strText = DeleteHTMLTag(in.LangString());
        line.strExtra = in.String();
        quest.vecProgressDialogues.push_back(std::move(line));
    }
    {
        int linkCategory = in.Word();
        int linkIndex = in.Word();
        quest.linkedQuest = QuestId(linkCategory, linkIndex);
    }
    quest.strExtraText5 = in.LangString();

    const int endLines = in.Byte();
    for (int i = 0; i < endLines && !in.IsShort(); ++i) {
        QuestDialogue line;
        line.strPortrait = in.String();
        line.strName = in.LangString();
        line.strText = in.LangString();
        line.strExtra = in.String();
        line.byTrigger = in.Byte();
        if (line.byTrigger != 0) quest.SetFlag(QUESTFLAG_END_REMOTE_TALK, true);
        quest.vecEndDialogues.push_back(std::move(line));
    }
    if (quest.HasFlag(QUESTFLAG_DELIVER_ITEMS) || quest.HasFlag(QUESTFLAG_NO_END_CONDITION))
        quest.SetFlag(QUESTFLAG_REMOTE_END, false);
    else if (quest.IsEndRemoteTalk())
        quest.SetFlag(QUESTFLAG_REMOTE_END, true);

    in.Skip(1);
    quest.bHasEndTag2 = !in.String().empty();
    quest.strEndNpc = in.String();
    quest.nEndZone = in.Word();
    quest.strEndPhase = in.String();
    quest.nTargetZone = in.Word();
    quest.strTargetPhase = in.String();
    ReadConditions(in, id, "end conditions", quest.chEndQuestCount, quest.aEndQuests);
    quest.sEndMinLevel = static_cast<int16_t>(in.Word());
    quest.sEndMaxLevel = static_cast<int16_t>(in.Word());
    quest.sEndCount = in.Byte();

    {
        PackFiller filler{id, "gather items"};
        for (int c = 0; c < kQuestClassCount; ++c) {
            const int n = in.Byte();
            for (int i = 0; i < n && !in.IsShort(); ++i) {
                int source = in.Word();
                in.Skip(4);
                int item = in.Word();
                int count = in.Word();
                in.Skip(4);
                OBJPACK& pack = quest.aGatherItems[c];
                if (pack.wCount < OBJPACK::kCapacity) quest.anGatherSources[c][pack.wCount] = source;
                filler.Add(pack, item, count);
            }
        }
    }
    quest.strEndTargetName = in.LangString();
    ReadPack(in, id, "kill targets", quest.packKillTargets);
    ReadPack(in, id, "event targets", quest.packEventTargets);
    quest.nEndValue = in.Word();
    quest.bTargetsAreObjects = in.Bool();
    quest.nSubMission = in.Byte();
    if (quest.nSubMission != 0) {
        quest.nSubMissionValue = in.Word();
        quest.nSubMissionTarget = in.Word();
    }

    {
        int dropped = 0;
        for (int c = 0; c < kQuestClassCount; ++c) {
            const int n = in.Byte();
            for (int i = 0; i < n && !in.IsShort(); ++i) {
                int item = in.Word();
                int count = in.Word();
                in.Skip(kRewardEntryTail);
                uint8_t& kept = quest.abyRewardCounts[c];
                if (kept >= 4) {
                    ++dropped;
                    continue;
                }
                quest.aRewardItems[c][kept].wIndex = static_cast<uint16_t>(item);
                quest.aRewardItems[c][kept].wCount = static_cast<uint16_t>(count);
                ++kept;
            }
        }
        if (dropped > 0)
            CLogText::LogMobile(plat::core::kWarn,
                                "quest.dat: quest %d/%d lists %d reward items past 4 per class, dropped", id.wCategory,
                                id.wIndex, dropped);
    }
    quest.nRewardValueA = in.Int();
    quest.nRewardValueB = in.Int();
    in.Skip(8);
    quest.nExpMin = in.Int();
    quest.nExpMax = in.Int();
    quest.nGoldMin = in.Int();
    quest.nGoldMax = in.Int();
    quest.nPointMin = in.Int();
    quest.nPointMax = in.Int();
    quest.nGuildValueMin = in.Int();
    quest.nGuildValueMax = in.Int();
    quest.nRewardValueC = in.Int();
    quest.nRewardValueD = in.Int();
    ReadPack(in, id, "extra entries", quest.packExtra);

    // A single value, not a range.
    if (quest.nExpMax == quest.nExpMin) quest.nExpMax = 0;
    if (quest.nGoldMax == quest.nGoldMin) quest.nGoldMax = 0;
    if (category.nKind != QUEST_KIND_GUILD) quest.nGuildValueMin = quest.nGuildValueMax = 0;

    in.Skip(static_cast<long>(in.Byte()) * 5);
    in.Skip(static_cast<long>(in.Byte()) * 4);
    in.SkipString();
    return !in.IsShort();
}

void CPropQuest::Clear() {
    m_vecCategories.clear();
    m_vecCategoryOffsets.clear();
    m_vecMinLevelTable.clear();
    m_vecMaxLevelTable.clear();
    m_vecChapters.clear();
    m_vecPromoQuests.clear();
    m_nCategoryCount = 0;
    m_nIndexValue = 0;
    for (QuestId& start : m_aStartQuests) start = QuestId();
    ++m_nLoadCount;
}

PROPQUESTCATEGORY* CPropQuest::GetQuestCategory(int category) {
    if (category == 0 || static_cast<unsigned>(category) >= static_cast<unsigned>(m_vecCategories.size()))
        return nullptr;
    std::unique_ptr<PROPQUESTCATEGORY>& slot = m_vecCategories[static_cast<size_t>(category)];
    if (!slot) slot.reset(ReadAt(category));
    return slot.get();
}

PROPQUEST* CPropQuest::GetQuest(int category, int index) {
    if (category == 0 || index == 0) return nullptr;
    PROPQUESTCATEGORY* read = GetQuestCategory(category);
    if (!read || static_cast<unsigned>(index) >= static_cast<unsigned>(read->vecQuests.size())) return nullptr;
    return read->vecQuests[static_cast<size_t>(index)];
}

int CPropQuest::GetMinLevelTable(int n) const {
    return (n >= 0 && n < static_cast<int>(m_vecMinLevelTable.size())) ? m_vecMinLevelTable[static_cast<size_t>(n)] : 0;
}

int CPropQuest::GetMaxLevelTable(int n) const {
    return (n >= 0 && n < static_cast<int>(m_vecMaxLevelTable.size())) ? m_vecMaxLevelTable[static_cast<size_t>(n)] : 0;
}

bool CPropQuest::IsKind(int category, int kind) {
    PROPQUESTCATEGORY* read = GetQuestCategory(category);
    return read && read->nKind == kind;
}

PROPQUESTCATEGORY* CPropQuest::GetSubQuest() const {
    IActivePlayer* player = GetActivePlayer();
    if (!player) return nullptr;
    for (const auto& category : m_vecCategories)
        if (category && category->nKind == QUEST_KIND_GENERAL && category->sRace == player->GetRace())
            return category.get();
    return nullptr;
}

std::string CPropQuest::GetTitleHead(int kind) {
    if (kind < 0 || kind >= QUEST_KIND_COUNT) return {};
    if (m_astrTitleHead[0].empty())
        for (int i = 0; i < QUEST_KIND_COUNT; ++i) m_astrTitleHead[i] = LocalText(kTitleHeadKeys[i]);
    return m_astrTitleHead[kind];
}

std::string CPropQuest::GetTitleHeadWithCategory(int category) {
    PROPQUESTCATEGORY* read = GetQuestCategory(category);
    return read ? GetTitleHead(read->nKind) : std::string();
}

std::string CPropQuest::MakeTitle(const QuestId& id) {
    return MakeTitle(GetQuest(id));
}

std::string CPropQuest::MakeTitle(PROPQUEST* quest) {
    if (!quest) return {};
    return GetTitleHeadWithCategory(quest->id.wCategory) + " " + quest->strTitle;
}

PROPQUEST* CPropQuest::GetStartQuest(int i) {
    return (i >= 0 && i < kStartQuestCount) ? GetQuest(m_aStartQuests[i]) : nullptr;
}

QuestId CPropQuest::GetStartQuestId(int i) const {
    return (i >= 0 && i < kStartQuestCount) ? m_aStartQuests[i] : QuestId();
}

int CPropQuest::GetStartQuestIndex(const QuestId& id) const {
    for (int i = 0; i < kStartQuestCount; ++i)
        if (m_aStartQuests[i] == id) return i;
    return -1;
}

const std::vector<PROPQUEST*>& CPropQuest::GetPromoQuestList(int promotion, int race) {
    if (!m_vecPromoQuests.empty()) return m_vecPromoQuests;
    PROPQUESTCATEGORY* category = GetQuestCategory(kPromotionCategory);
    if (!category || category->sChapter != 0) return m_vecPromoQuests;
    for (PROPQUEST* quest : category->vecQuests)
        if (quest && quest->nPromotion == promotion && quest->chRace == race) m_vecPromoQuests.push_back(quest);
    return m_vecPromoQuests;
}

bool CPropQuest::IsFreeMove(int category, int index) {
    PROPQUEST* quest = GetQuest(category, index);
    if (!quest) return false;
    const unsigned level = static_cast<uint16_t>(quest->sMinLevel);
    return level >= 1 && level <= 25;
}

QUESTCHAPTER* CPropQuest::GetChapter(int n) const {
    if (n < 0 || n >= static_cast<int>(m_vecChapters.size())) return nullptr;
    return m_vecChapters[static_cast<size_t>(n)].get();
}

QUESTCHAPTER* CPropQuest::FindChapter(const QuestId& id) {
    PROPQUESTCATEGORY* category = GetQuestCategory(id.wCategory);
    return category ? GetChapter(category->sChapter) : nullptr;
}

bool CPropQuest::IsEmptyEndCondition(const QuestId& id, bool deliverCounts) {
    PROPQUEST* quest = GetQuest(id);
    return quest && quest->IsEmptyEndCondition(deliverCounts);
}

int CPropQuest::GetQuestIKind(const QuestId& id) {
    PROPQUEST* quest = GetQuest(id);
    return quest ? quest->GetQuestIKind() : -1;
}

int CPropQuest::GetMoveZoneId(const QuestId& id, int kind) {
    PROPQUEST* quest = GetQuest(id);
    return quest ? quest->GetMoveZoneId(kind) : 0;
}

std::string DeleteHTMLTag(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inTag = false;
    for (char c : text) {
        if (inTag) {
            if (c == '>') inTag = false;
        } else if (c == '<') {
            inTag = true;
        } else {
            out += c;
        }
    }
    return out;
}
