/*
 * Loads the content unlock table and answers whether the active character may use a content. Load
 * fills an owning list of records and an index of raw pointers into it, which the lookups read.
 * IsOpen weighs the overrides, the record's level and its quest against the registered player, and
 * the same player shows the lock message. That player is shared by the whole program and not
 * owned.
 */
#include "data/ContentsOpenMgr.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/ProjectTables.h"
#include "data/PropText.h"
#include "resource/ConfigValues.h"

IMPLEMENT_PROP_INSTANCE(CContentsOpenMgr)

namespace {

IContentsOpenPlayer*& Player() {
    static IContentsOpenPlayer* player = nullptr;
    return player;
}

} // namespace

void CContentsOpenMgr::SetPlayer(IContentsOpenPlayer* player) {
    Player() = player;
}

// Both vectors go together, since the index points into the records. The override flags stay as
// they are; Init resets those.
void CContentsOpenMgr::Clear() {
    m_vecRecords.clear();
    m_vecByIndex.clear();
}

void CContentsOpenMgr::Init() {
    m_bOverrideOpen = false;
    m_bOverrideAllOpen = false;
}

void CContentsOpenMgr::Load(CAr& ar) {
    Clear();
    IConfigValues* config = GetConfigValues();
    const int language = config ? config->GetLanguage() : 0;
    // The slot count only sizes the index vector: bound it by the largest index a record can hold.
    const unsigned slots = ar.GetUnsigned();
    // A record's index is one byte, so 256 slots cover every value it can take.
    m_vecByIndex.assign(std::min(slots, 256u), nullptr);
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), kRecordBytes, "propcontentsopen");
    m_vecRecords.reserve(std::min(count, slots));
    for (unsigned r = 0; r < count; ++r) {
        auto info = std::make_unique<ContentsOpenInfo>();
        info->nIndex = ar.GetByte();
        info->bAvailable = ar.GetBool();
        info->nQuestCategory = ar.GetInt();
        info->nQuestIndex = ar.GetInt();
        info->nOpenLevel = ar.GetInt();
        for (int column = 0; column < CPropLanguage::kLanguageColumns; ++column) {
            const int level = ar.GetInt();
            // Every column is read to keep the stream in step, but one at most counts: with
            // language 3, a 20 in column 3 replaces an open level of 15, while a 0 there leaves
            // 15.
            if (column == language && language != 0 && level > 0) info->nOpenLevel = level;
        }
        info->nTextId = ar.GetInt();
        info->bQuestActivity = ar.GetBool();
        // Checked after all fields are read, so a dropped record still leaves the stream at the
        // next one.
        if (r >= slots || info->nIndex >= static_cast<int>(m_vecByIndex.size())) {
            CLogText::LogMobile(plat::core::kWarn,
                                "table propcontentsopen: record %u (content %d) outside the %u slots", r, info->nIndex,
                                slots);
            continue;
        }
        // The pointer is taken before the move; the record stays at its heap address when the
        // vector takes ownership. A replaced duplicate remains owned but can no longer be found by
        // index.
        m_vecByIndex[static_cast<size_t>(info->nIndex)] = info.get();
        m_vecRecords.push_back(std::move(info));
    }
}

ContentsOpenInfo* CContentsOpenMgr::GetContentsOpenInfo(int index) {
    if (index < 0 || index >= static_cast<int>(m_vecByIndex.size())) return nullptr;
    return m_vecByIndex[static_cast<size_t>(index)];
}

int CContentsOpenMgr::GetContentsOpenLevel(int index) {
    const ContentsOpenInfo* info = GetContentsOpenInfo(index);
    return info ? info->nOpenLevel : 0;
}

bool CContentsOpenMgr::IsOpen(int index, bool showAlert) {
    IContentsOpenPlayer* player = Player();
    int level = 0;
    // The null test must precede GetActiveLevel, which fills the level compared below.
    if (m_bOverrideOpen || m_bOverrideAllOpen || !player || !player->GetActiveLevel(level)) return true;
    const ContentsOpenInfo* info = GetContentsOpenInfo(index);
    if (!info) return true;
    if (!info->bAvailable) {
        if (showAlert) OpenContentsLockAlert(LocalText("추후 공개될 컨텐츠 입니다."));
        return false;
    }

    bool open = level >= info->nOpenLevel;
    if (open) {
        if (info->nQuestCategory == 0 && info->nQuestIndex == 0) return true;
        // Returns at once, so no message appears here even with showAlert.
        if (!player->HasQuests()) return false;
        if (info->bQuestActivity && player->IsQuestActivity(info->nQuestCategory, info->nQuestIndex)) return true;
        // Reached when the level suffices but an accepted quest did not settle it: at level 30 for
        // an open level of 25, an unfinished quest still keeps the content closed.
        open = player->IsQuestDone(info->nQuestCategory, info->nQuestIndex);
    }
    if (!open && showAlert) {
        CPropText* texts = CPropText::GetInstance();
        const PropText* text = texts ? texts->GetPropText(info->nTextId) : nullptr;
        // Without a text record, or with an empty one, the content stays closed and no box opens.
        if (text && !text->strText.empty()) OpenContentsLockAlert(text->strText);
    }
    return open;
}

// One OK button, no callback. A box that was already open takes the new message and is marked to repeat.
void OpenContentsLockAlert(const std::string& text) {
    if (IContentsOpenPlayer* player = Player()) player->OpenLockAlert(text);
}

// ---- Installed by the floor list.
void InstallContentsOpenMgr() {
    AddProjectTable<CContentsOpenMgr>("configure/propcontentsopen.dat");
}
