/*
 * Reads the binary preload list into five public vectors. Load brings the whole file into memory
 * and wraps it in an archive; Read walks that archive section by section through ReadSection,
 * which hands each record to a small reader function. The archive's position is all that ties the
 * steps together, so sections and fields must be read in the file's order. Loading appends, so
 * Clear has to come first when the lists are to be replaced.
 */
#include "resource/StartUpSprite.h"

#include <memory>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "resource/ConfigValues.h"
#include "resource/ResFile.h"

CStartUpSprite* CStartUpSprite::m_pInstance = nullptr;

namespace {

bool IsLowDevice() {
    // Without a config object the answer is false, so records keep their normal values.
    IConfigValues* config = GetConfigValues();
    return config && config->IsLowDevice();
}

bool HasBytesLeft(const CAr& ar) {
    return ar.GetOffset() < ar.GetLength();
}

// Calls `readRecord` once per counted record while the archive still has bytes.
template <class Record, class ReadRecord>
void ReadSection(CAr& ar, std::vector<Record>& list, const char* section, ReadRecord readRecord) {
    ar.GetDWord();
    const unsigned long count = ar.GetDWord();
    // With a count of 10 in a file that ends after 4 records, the test fails at i = 4: the log
    // says 4 and the list keeps records 0 to 3.
    for (unsigned long i = 0; i < count; ++i) {
        if (!HasBytesLeft(ar)) {
            CLogText::LogMobile(plat::core::kError,
                                "CStartUpSprite: the %s section counts %lu records, the file ends after %lu", section,
                                count, i);
            return;
        }
        Record record;
        readRecord(record, IsLowDevice());
        list.push_back(std::move(record));
    }
}

// The tail shared by file and object records: reload, zone, by thread and their low-device values.
template <class Record> void ReadLoadFlags(CAr& ar, Record& record, bool lowDevice) {
    record.reload = ar.GetBool();
    record.zone = ar.GetInt();
    record.byThread = ar.GetBool();
    // Both low-device values are read on every device: skipping them would leave the archive in
    // the middle of the record and shift all that follows.
    const bool lowReload = ar.GetInt() != 0;
    const bool lowByThread = ar.GetBool();
    if (lowDevice) {
        record.reload = lowReload;
        record.byThread = lowByThread;
    }
}

void ReadFile(CAr& ar, StartUpFile& record, bool lowDevice) {
    record.id = static_cast<unsigned>(ar.GetInt());
    record.file = ar.GetString();
    ReadLoadFlags(ar, record, lowDevice);
}

} // namespace

IMPLEMENT_SINGLETON(CStartUpSprite)

void CStartUpSprite::ClearInstance() {
    m_pInstance = nullptr;
}

bool CStartUpSprite::Load(const char* path) {
    CResFile file;
    if (!path || !file.Open(path, "rb")) {
        CLogText::LogMobile(plat::core::kWarn, "CStartUpSprite: %s does not open", path ? path : "(null)");
        return false;
    }
    const int length = file.GetLength();
    std::unique_ptr<char[]> bytes(file.Read());
    file.Close();
    // A file that opened but gave no bytes still counts as loaded: the lists stay as they are.
    if (!bytes || length <= 0) return true;
    CAr ar(bytes.get(), static_cast<unsigned>(length), 1);
    Read(ar);
    return true;
}

void CStartUpSprite::Read(CAr& ar) {
    auto file = [&ar](StartUpFile& record, bool low) { ReadFile(ar, record, low); };
    ReadSection(ar, m_vSprite, "sprite", file);
    ReadSection(ar, m_vUISprite, "UI sprite", file);
    ReadSection(ar, m_vObj, "object", [&ar](StartUpObj& record, bool lowDevice) {
        record.id = static_cast<unsigned>(ar.GetInt());
        record.modelType = static_cast<unsigned>(ar.GetInt());
        record.modelIndex = static_cast<unsigned>(ar.GetInt());
        ReadLoadFlags(ar, record, lowDevice);
    });
    ReadSection(ar, m_vTexture, "texture", file);
    ReadSection(ar, m_vControlEffect, "control effect", [&ar](ControlEffect& record, bool lowDevice) {
        record.id = static_cast<unsigned>(ar.GetInt());
        record.value = static_cast<unsigned>(ar.GetInt());
        record.enabled = ar.GetBool();
        const bool lowEnabled = ar.GetBool();
        if (lowDevice) record.enabled = lowEnabled;
    });
}

void CStartUpSprite::Clear() {
    m_vSprite.clear();
    m_vUISprite.clear();
    m_vObj.clear();
    m_vTexture.clear();
    m_vControlEffect.clear();
}

bool CStartUpSprite::IsEnableEffect(int i) const {
    // The index is a position in the list, not a record's id. With 5 records, 1 to 4 are looked
    // up, while 0, 5 and negatives give true.
    if (i <= 0 || static_cast<size_t>(i) >= m_vControlEffect.size()) return true;
    return m_vControlEffect[static_cast<size_t>(i)].enabled;
}
