#include "support/SampleQuestFile.h"

#include <cstdint>
#include <vector>

namespace umbtest {

namespace {

// Little-endian bytes; strings as a one-byte length (every text here is shorter than 255 bytes) and the
// bytes; a language text as 12 such strings, column 0 first.
class Bytes {
public:
    void U8(unsigned v) { m_bytes.push_back(static_cast<char>(v & 0xFF)); }
    void U16(unsigned v) { U8(v), U8(v >> 8); }
    void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
    void Zeros(int n) { m_bytes.append(static_cast<size_t>(n), '\0'); }
    void Str(const std::string& text) {
        U8(static_cast<unsigned>(text.size()));
        m_bytes += text;
    }
    void Lang(const std::string& text) {
        Str(text);
        for (int column = 1; column < 12; ++column) Str(text.empty() ? "" : "other column");
    }
    size_t Size() const { return m_bytes.size(); }
    void PatchU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) m_bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    const std::string& Get() const { return m_bytes; }

private:
    std::string m_bytes;
};

struct Pair {
    unsigned a = 0, b = 0;
};

// What differs between the sample's quests; every other field is written empty or zero.
struct Sample {
    unsigned index = 0;
    std::string title, description;
    unsigned flags[3] = {0, 0, 0}; // the 24 flag bits, bit i in byte i / 8
    std::string endTag;            // not empty: the quest has an end condition
    std::string beginNpc, endNpc, endTargetName, targetText;
    std::vector<Pair> beginConds; // done quests (category, index)
    unsigned minLevel = 0, maxLevel = 0;
    std::vector<Pair> gather;     // class 0: item, count (dropped by monster 20)
    std::vector<Pair> kills;      // target, count
    std::vector<Pair> rewards[9]; // per class: item, count
    int32_t expMin = 0, expMax = 0, goldMin = 0, goldMax = 0;
};

void Quest(Bytes& out, const Sample& q) {
    out.U8(q.index);
    out.U8(0);             // link quests
    out.U16(q.index * 10); // sort order
    out.U16(0);            // extra value 1
    out.Str("");           // extra text 1
    out.U16(0);            // extra value 2
    out.U16(0);            // frame link
    out.U16(0);            // promotion
    out.U8(0);             // summary link
    out.Zeros(4);          // a float the client does not use
    for (unsigned byte : q.flags) out.U8(byte);
    out.Zeros(2);
    out.Str("unused");
    out.Zeros(1);
    out.U8(0); // extra byte
    out.Zeros(2);
    out.Str("unused");
    out.Zeros(2);
    out.Str("unused");
    out.Str(q.endTag);
    out.Zeros(2);
    out.Lang(q.title);
    out.Lang(q.description);
    out.U8(0); // begin lines
    out.Zeros(1);
    out.Str(q.beginNpc);
    out.U16(0); // begin zone
    out.U8(static_cast<unsigned>(q.beginConds.size()));
    for (const Pair& cond : q.beginConds) out.U8(0), out.U16(cond.a), out.U16(cond.b);
    out.U16(q.minLevel);
    out.U16(q.maxLevel);
    out.U8(0);                             // race
    out.U8(0);                             // class
    out.U8(1);                             // no begin items
    for (int c = 0; c < 9; ++c) out.U8(0); // the 31-byte class entries the client skips
    out.Str("");                           // extra text 2
    out.Lang(q.targetText);
    out.Str("");            // extra text 3
    out.Lang("");           // extra text 4
    out.U8(0);              // progress lines
    out.U16(0), out.U16(0); // linked quest
    out.Lang("");           // extra text 5
    out.U8(0);              // end lines
    out.Zeros(1);
    out.Str(""); // end tag 2
    out.Str(q.endNpc);
    out.U16(0);             // end zone
    out.Str("");            // end phase
    out.U16(0);             // target zone
    out.Str("");            // target phase
    out.U8(0);              // end conditions
    out.U16(0), out.U16(0); // end levels
    out.U8(0);              // end count
    for (int c = 0; c < 9; ++c) {
        const std::vector<Pair> none;
        const std::vector<Pair>& list = c == 0 ? q.gather : none;
        out.U8(static_cast<unsigned>(list.size()));
        for (const Pair& item : list) {
            out.U16(20); // the monster that drops it
            out.Zeros(4);
            out.U16(item.a);
            out.U16(item.b);
            out.Zeros(4);
        }
    }
    out.Lang(q.endTargetName);
    out.U8(static_cast<unsigned>(q.kills.size()));
    for (const Pair& kill : q.kills) out.U16(kill.a), out.U16(kill.b);
    out.U8(0);  // event targets
    out.U16(0); // end value
    out.U8(0);  // targets are monsters
    out.U8(0);  // no sub mission
    for (const std::vector<Pair>& list : q.rewards) {
        out.U8(static_cast<unsigned>(list.size()));
        for (const Pair& item : list) {
            out.U16(item.a);
            out.U16(item.b);
            out.Zeros(28);
        }
    }
    out.U32(0), out.U32(0); // values A, B
    out.Zeros(8);
    out.U32(static_cast<uint32_t>(q.expMin)), out.U32(static_cast<uint32_t>(q.expMax));
    out.U32(static_cast<uint32_t>(q.goldMin)), out.U32(static_cast<uint32_t>(q.goldMax));
    out.U32(0), out.U32(0); // points
    out.U32(7), out.U32(9); // guild values: kept for guild categories only
    out.U32(0), out.U32(0); // values C, D
    out.U8(0);              // extra pack
    out.U8(1), out.Zeros(5);
    out.U8(1), out.Zeros(4);
    out.Str("unused");
}

void Category(Bytes& out, unsigned slots, unsigned number, unsigned kind, unsigned chapter, const std::string& name,
              const std::vector<Sample>& quests) {
    out.U16(slots);
    out.U16(static_cast<unsigned>(quests.size()));
    out.U16(number);
    out.U8(kind);
    out.U8(chapter);
    out.U8(0);    // race
    out.U8(0xEE); // unused
    out.Lang(name);
    for (const Sample& quest : quests) Quest(out, quest);
}

} // namespace

std::string BuildSampleQuestFile() {
    Bytes out;
    // Index: start quests 1/1 and three empty ones.
    out.U16(1), out.U16(1);
    for (int i = 0; i < 3; ++i) out.U16(0), out.U16(0);
    // Two chapter slots, one chapter record: slot 1, each race's last quest 1/3 with no values, its
    // title, one reward (item 300 x 2 and the 28 unused bytes).
    out.U8(2);
    out.U8(1);
    out.U8(1);
    for (int race = 0; race < 3; ++race) out.U8(1), out.U8(3), out.U8(0);
    out.Lang("The first chapter");
    out.U8(1);
    out.U16(300), out.U16(2), out.Zeros(28);
    // Four category slots (0 unused), an index value, the level tables and the offsets.
    out.U16(4);
    out.U16(0);
    for (unsigned level : {0, 1, 5, 10}) out.U16(level);
    for (unsigned level : {0, 30, 40, 50}) out.U16(level);
    const size_t offsets = out.Size();
    for (int i = 0; i < 4; ++i) out.U32(0);

    Sample first;
    first.index = 1, first.title = "First steps", first.description = "Talk to the elder.";
    first.flags[0] = 0x10; // bit 4: no end condition
    first.beginNpc = first.endNpc = "elder", first.endTargetName = "Elder";
    first.minLevel = 1, first.maxLevel = 30;
    Sample slimes;
    slimes.index = 3, slimes.title = "Slimes", slimes.targetText = "<b>Near the well</b>";
    slimes.flags[0] = 0xC0; // bits 6, 7: begun and ended from afar
    slimes.endTag = "end";
    slimes.beginNpc = slimes.endNpc = "elder";
    slimes.kills = {{20, 5}};
    slimes.rewards[0] = {{300, 2}};
    slimes.rewards[2] = {{200, 1}};
    slimes.expMin = slimes.expMax = 120, slimes.goldMin = slimes.goldMax = 50;
    out.PatchU32(offsets + 4, static_cast<uint32_t>(out.Size()));
    Category(out, 4, 1, 0, 1, "Main story", {first, slimes});

    Sample herbs;
    herbs.index = 1, herbs.title = "Herbs";
    herbs.flags[2] = 0x01; // bit 16: the items are delivered
    herbs.endTag = "end";
    herbs.beginNpc = "elder", herbs.endNpc = "smith", herbs.endTargetName = "Smith";
    herbs.gather = {{300, 4}};
    out.PatchU32(offsets + 8, static_cast<uint32_t>(out.Size()));
    Category(out, 2, 2, 1, 0, "Errands", {herbs});

    Sample patrol;
    patrol.index = 1, patrol.title = "Patrol";
    patrol.flags[0] = 0x04; // bit 2: repeatable
    patrol.endTag = "end";
    patrol.beginNpc = "guard", patrol.endNpc = "guard", patrol.endTargetName = "Guard";
    patrol.beginConds = {{1, 3}};
    patrol.expMin = 10, patrol.expMax = 20;
    out.PatchU32(offsets + 12, static_cast<uint32_t>(out.Size()));
    Category(out, 2, 3, 2, 0, "Daily", {patrol});
    return out.Get();
}

} // namespace umbtest
