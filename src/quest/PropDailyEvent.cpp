/*
 * Loads the daily event table and answers from it which window an event opens, which missions a
 * category shows and how the special-category missions stand. Load fills the event list by id and
 * puts copies of the listed category-6 events in a second list. Mission progress is not stored
 * here: it is fetched from the daily manager by event id at each call. Windows open through a
 * screen object that SetScreen must provide first; until then each link request answers false.
 */
#include "quest/PropDailyEvent.h"

#include "core/Ar.h"
#include "data/PropQuest.h"
#include "quest/DailyManager.h"

IMPLEMENT_PROP_INSTANCE(CPropDailyEvent)

namespace {
constexpr const char* kName = "propdailyevent";
// The terms follow the reading order in Load, with each string counted as one byte: the lone 1
// after the 8 is the window name, 48 the twelve value 11 columns, 144 the twelve triples and 24
// the two texts in twelve languages. The sum is 283 and has to change together with the columns
// read below.
constexpr unsigned kRecordSize = 4 + 4 + 1 + 8 + 1 + 1 + 16 + 48 + 32 + 144 + 24;
} // namespace

void CPropDailyEvent::Load(CAr& ar) {
    // The special list grows by push_back, so without this a second load would add its events to
    // those of the first.
    Clear();
    const int language = ConfiguredLanguage();
    const TableHead head = ReadHead(ar, kRecordSize, kName);
    // Records are placed by id, not by reading order. An id without a record keeps a default entry
    // with id 0, which GetSortCategory skips.
    m_vecEvent.assign(head.size, PropDailyEvent());
    for (unsigned i = 0; i < head.count; ++i) {
        PropDailyEvent e;
        // The full 32-bit id is kept beside the 16-bit field because the range check below needs
        // it: 65537 cut to 16 bits would look like entry 1.
        const int id = ar.GetInt();
        e.id = static_cast<unsigned short>(id);
        e.listed = static_cast<unsigned char>(ar.GetInt());
        e.enabled = ar.GetBool();
        e.category = static_cast<unsigned char>(ar.GetInt());
        e.value1 = static_cast<unsigned char>(ar.GetInt());
        e.window = CPropLanguage::ReadString(ar);
        e.viaMainMenu = ar.GetByte();
        e.positionKind = static_cast<unsigned char>(ar.GetInt());
        e.button = ar.GetInt();
        e.value10 = ar.GetInt();
        e.value11 = static_cast<unsigned short>(ar.GetInt());
        // The columns of all languages are read whatever the language in use, since the fields
        // after them can only be found by reading past them.
        const auto value11 = ReadColumns<int>(ar, [](CAr& a) { return a.GetInt(); });
        e.value2 = static_cast<unsigned short>(ar.GetInt());
        e.value3 = ar.GetInt();
        e.value4 = ar.GetInt();
        e.value5 = ar.GetFloat();
        e.value6 = ar.GetInt();
        e.value7 = static_cast<unsigned short>(ar.GetInt());
        e.value8 = ar.GetInt();
        e.value9 = static_cast<unsigned short>(ar.GetInt());
        int triples[CPropLanguage::kLanguageColumns][3] = {};
        for (auto& triple : triples)
            for (int& value : triple) value = ar.GetInt();
        e.text1 = ReadLangText(ar);
        e.text2 = ReadLangText(ar);
        // Language 0 keeps the base values. In value 11 a 0 means no replacement, while in the
        // triples that mark is -1, so there 0 is a real value: a triple of (-1, 5, 0) leaves value
        // 6 alone, sets value 8 to 5 and value 9 to 0.
        if (language > 0 && language < CPropLanguage::kLanguageColumns) {
            if (value11[static_cast<size_t>(language)] != 0)
                e.value11 = static_cast<unsigned short>(value11[static_cast<size_t>(language)]);
            const int* local = triples[language];
            if (local[0] != -1) e.value6 = local[0];
            if (local[1] != -1) e.value8 = local[1];
            if (local[2] != -1) e.value9 = static_cast<unsigned short>(local[2]);
        }
        // Tested only after the whole record has been read, so that skipping a record leaves the
        // archive at the start of the next one.
        if (!SlotInside(id, m_vecEvent.size(), kName)) continue;
        // The copy for the special list has to be taken before the move on the next line, which
        // may leave the strings of e empty. The enabled flag plays no part in this choice.
        if (e.listed == 1 && e.category == PropDailyEvent::kSpecialCategory) m_vecSpecial.push_back(e);
        m_vecEvent[static_cast<size_t>(id)] = std::move(e);
    }
    AppendRows(ar, ReadCount(ar, 6, kName), m_vecIcon, [](CAr& in, PropDailyEventIcon& icon) {
        icon.key = in.GetInt();
        icon.button = CPropLanguage::ReadString(in);
        icon.icon = CPropLanguage::ReadString(in);
    });
}

int CPropDailyEvent::GetPropDailyEventType(int index) const {
    const PropDailyEvent* e = GetPropDailyEvent(index);
    if (!e) return -1;
    return e->category == PropDailyEvent::kSpecialCategory ? 1 : 0;
}

std::string CPropDailyEvent::GetPropBtn(int key) const {
    const PropDailyEventIcon* icon = FindFirst(m_vecIcon, [key](const PropDailyEventIcon& i) { return i.key == key; });
    return icon ? icon->button : std::string();
}

std::string CPropDailyEvent::GetPropIcon(int key) const {
    const PropDailyEventIcon* icon = FindFirst(m_vecIcon, [key](const PropDailyEventIcon& i) { return i.key == key; });
    return icon ? icon->icon : std::string();
}

// Earlier category-6 events are not looked at. A missing daily manager or mission also counts as
// clear, and reaching the goal exactly is enough.
bool CPropDailyEvent::IsAllClear() const {
    if (m_vecSpecial.empty()) return true;
    const CDailyManager* daily = CDailyManager::GetInstance();
    const DutyEventMission* mission = daily ? daily->GetDutyEventMission(m_vecSpecial.back().id) : nullptr;
    return !mission || mission->progress >= mission->goal;
}

// The caller has to set both values beforehand, as they are written only when an unfinished
// mission is found. A mission at 30 of 100 gives progress 30 and remaining 70.
void CPropDailyEvent::GetRemainActivePoint(int& progress, int& remaining) const {
    const CDailyManager* daily = CDailyManager::GetInstance();
    if (!daily) return;
    for (const PropDailyEvent& e : m_vecSpecial) {
        const DutyEventMission* mission = daily->GetDutyEventMission(e.id);
        if (!mission || mission->progress >= mission->goal) continue;
        progress = mission->progress;
        remaining = mission->goal - mission->progress;
        return;
    }
}

namespace {

// The pointer lives inside a function so that it is ready even if another file's static
// initialisation sets it. It is returned by reference so that SetScreen can assign through it.
IDailyEventScreen*& Screen() {
    static IDailyEventScreen* screen = nullptr;
    return screen;
}

} // namespace

// The screen is not owned, and its protected destructor prevents deletion through this pointer.
// Whoever sets it has to set null before the screen goes away.
void CPropDailyEvent::SetScreen(IDailyEventScreen* screen) {
    Screen() = screen;
}

// The battle match event opens a fixed window class and ignores its own window name, position kind
// and button, yet its window name must still be non-empty to get that far.
bool CPropDailyEvent::LinkOpenDailyEvent(const PropDailyEvent* event) {
    if (!event || event->window.empty()) return false;
    IDailyEventScreen* screen = Screen();
    if (!screen) return false;
    if (event->id == kBattleMatchEvent) return screen->OpenWindow("CWndBattleMatch");
    return screen->OpenLinkedWindow(event->window, event->positionKind, event->viaMainMenu == 1, event->button);
}

// Both quest questions below go through this search, so they agree on which event a quest means.
// Entries with index 0 are passed over, and so are indexes for which the table has no event; the
// first hit wins. The loop is bounded by the stored count and by the array's capacity.
const PropDailyEvent* CPropDailyEvent::LinkedEvent(const PROPQUEST* quest, bool inProgress) const {
    if (!quest || !inProgress || quest->GetQuestIKind() != QUEST_IKIND_EVENT) return nullptr;
    const OBJPACK& pack = quest->packEventTargets;
    for (int i = 0; i < pack.wCount && i < OBJPACK::kCapacity; ++i) {
        const int index = pack.aEntry[i].wIndex;
        if (index == 0) continue;
        if (const PropDailyEvent* e = GetPropDailyEvent(index)) return e;
    }
    return nullptr;
}

bool CPropDailyEvent::LinkOpenDailyEventQuest(const PROPQUEST* quest, bool inProgress) const {
    const PropDailyEvent* e = LinkedEvent(quest, inProgress);
    return e && LinkOpenDailyEvent(e);
}

// True as soon as an event is found, even if that event names no window; LinkOpenDailyEventQuest
// would then answer false.
bool CPropDailyEvent::IsDailyLinkQuest(const PROPQUEST* quest, bool inProgress) const {
    return LinkedEvent(quest, inProgress) != nullptr;
}

// Appends to ids without clearing it, and adds mission numbers rather than event ids. Asking for
// category 6 adds nothing.
void CPropDailyEvent::GetSortCategory(int category, std::vector<int>& ids) const {
    const CDailyManager* daily = CDailyManager::GetInstance();
    if (!daily) return;
    std::vector<int> groups[4]; // state 1, under way, not started, state 2
    for (const PropDailyEvent& e : m_vecEvent) {
        if (e.id == 0 || e.listed == 0 || !e.enabled || e.category == PropDailyEvent::kSpecialCategory ||
            e.category != category)
            continue;
        const DutyEventMission* m = daily->GetDutyEventMission(e.id);
        if (!m) continue;
        const bool reached = m->progress >= m->goal;
        // Event 18 stays out of the list until its goal is reached, so it never appears as under
        // way or not started.
        if (e.id == 18 && !reached) continue;
        // With a goal of 5, progress 0 goes to group 2, progress 3 to group 1, and progress 5 is
        // filed by its state. A reached mission whose state is neither 1 nor 2 is not listed at
        // all.
        if (!reached) {
            groups[m->progress < 1 ? 2 : 1].push_back(m->number);
        } else if (m->state == 1) {
            groups[0].push_back(m->number);
        } else if (m->state == 2) {
            groups[3].push_back(m->number);
        }
    }
    for (const auto& group : groups) ids.insert(ids.end(), group.begin(), group.end());
}
