#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/IdMap.h"
#include "data/PropBase.h"
#include "resource/ResFile.h"

// The common part of control, item and mover records.
struct PropCtrl {
    virtual ~PropCtrl() = default;

    std::string GetNameString() const { return name; }
    // The AI kind a control of the record starts with: the record layout holds no such field, so every
    // record reads 0 (no AI).
    int GetAIKind() const { return 0; }

    int index = 0;
    std::string name; // the sheet text of nameTextId
    unsigned short nameTextId = 0;
    unsigned short soundIds[8] = {}; // 0 attack, 3 hit, 7 death
    unsigned short descTextId = 0;
    unsigned short helpTextId = 0; // no file fills it
    int attrValue8 = 0;            // -1 stands for 1
    int ctrlExtra1 = 0;
    int fragmentCount = 0;
    int handlingType = 0;
    int ctrlKind = 0; // 43: the labyrinth's tower
    int ctrlExtra2 = 0;
    unsigned short ctrlExtra3 = 0;
};

// The table of world controls (configure/propctrl.dat) and the base of the item and mover tables.
// All three are indexed record files:
//   language sheet (CPropLanguage)
//   u32 id-table size N
//   u32 record count
//   N x u32 record offset of id i from the start of the file; 0: no record
//   records
// Every record starts with the control head and ends with the control tail:
//   head (52 bytes):  i32 index, 12 x u32 name text id (column group; cut to 16 bits)
//   tail (113 bytes): i32 ctrlExtra1, i32 ctrlKind, i32 attrValue8, i32 ctrlExtra2, i32 not kept,
//                     i32 handlingType, i32 fragmentCount, bool not kept, u32 ctrlExtra3 (low 16 bits),
//                     8 x u32 sound text ids (the sheet text is a sound file name), 12 x u32 description
//                     text id (column group; cut to 16 bits)
// A control record is head + tail; items and movers put their own part between them.
//
// The control table reads the whole file at load time (eager). The item and mover tables read only
// the sheet and the offsets, keep the file open and read a record the first time its id is asked for
// (on demand); a record, or the absence of one, is then remembered for the life of the table. Only one
// thread may use an on-demand table at a time: GetProp moves the file and fills the cache.
class CPropCtrl : public CPropBase, public CPropLanguage {
    DECLARE_PROP_INSTANCE(CPropCtrl)
public:
    static constexpr unsigned kHeadSize = 52;
    static constexpr unsigned kTailSize = 113;

    ~CPropCtrl() override;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override;

    // The sheet, N, the record count and the offsets of an open file; returns N.
    virtual int ReadFile(CFileIO& file);
    // The record of one id from the open file; null when the id has none.
    virtual PropCtrl* ReadAt(CFileIO& file, int id);

    // Null for an id below 1 or not below N, and for an id without a record.
    PropCtrl* GetProp(int id) {
        // A record already looked for answers in place: records are looked up in loops over items and
        // skills. The file is read for the others.
        if (id < 1 || id >= m_nIdTableSize) return nullptr;
        if (!m_bOnDemand) return m_vecById[static_cast<size_t>(id)];
        if (PropCtrl* const* looked = m_mapLooked.find(static_cast<unsigned>(id))) return *looked;
        return ReadOnDemand(id);
    }
    // Moves on each time any table lets its records go (Clear, destruction): a record pointer kept
    // from GetProp stays valid while this stays the same.
    static unsigned GetRecordsGeneration() { return s_recordsGeneration.load(std::memory_order_acquire); }
    PropCtrl* GetPropCtrl(int id) { return GetProp(id); }
    // Every record of the table in id order. A table read on demand reads the records not looked for
    // yet without keeping them.
    void VisitRecords(const std::function<void(const PropCtrl&)>& visit);
    // N for an eager table, 0 for one read on demand.
    int GetSize() const { return static_cast<int>(m_vecById.size()); }
    int GetIdTableSize() const { return m_nIdTableSize; }
    bool IsOnDemand() const { return m_bOnDemand; }

    std::string GetName(PropCtrl* prop) const;
    std::string GetDesc(PropCtrl* prop) const;
    std::string GetHelp(PropCtrl* prop) const;

    void ReadPropHead(CAr& ar, PropCtrl* prop);
    void ReadPropHeadWithFile(CFileIO& file, PropCtrl* prop);
    void ReadPropCtrl(CAr& ar, PropCtrl* prop);
    void ReadPropCtrlWithFile(CFileIO& file, PropCtrl* prop);

protected:
    CPropCtrl() = default;

    // The on-demand Load(): opens the file and reads its head through ReadFile; the file stays open.
    bool LoadOnDemand();
    // Reads the `size` record bytes of an id from the open file; false when the id has no record or it
    // lies past the end of the file (logged). A record cut by the end gives the bytes it has (logged):
    // its archive is to read zeros from the cut on (CAr::SetShortReadEnds).
    bool ReadRecordBytes(CFileIO& file, int id, unsigned size, std::vector<unsigned char>& bytes);
    // A sound text id: the sheet text is a sound file name, which gets a sound id and is registered
    // with the sound player under it.
    unsigned short ReadSoundId(CAr& ar);

private:
    PropCtrl* ReadOnDemand(int id);
    static inline std::atomic<unsigned> s_recordsGeneration{0};
    std::vector<PropCtrl> m_vecRecords;                 // eager records, reserved once per load
    std::vector<PropCtrl*> m_vecById;                   // eager: by id, null without a record
    std::vector<std::unique_ptr<PropCtrl>> m_vecCached; // on demand: the records read so far
    CIdMap<PropCtrl*> m_mapLooked;                      // on demand: each id looked for (null: no record)
    CIdMap<unsigned short>* m_pReadSounds = nullptr;    // while Load reads: sound ids by text id + 1
    std::vector<unsigned> m_vecOffsets;                 // on demand: the offset table
    int m_nIdTableSize = 0;
    bool m_bOnDemand = false;
    CResFile m_file;
};
DECLARE_PROP_GLOBAL(CPropCtrl)
