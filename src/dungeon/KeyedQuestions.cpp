/*
 * Wraps the zone-move question of CUserAddInfo, tagging the alert it opens with the caller's key.
 */
#include "dungeon/KeyedQuestions.h"

#include <utility>

#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"

void MoveToZoneKeyed(const std::string& key, std::function<void()> send) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (!info) return;
    // Remembered so that an alert already open keeps its own key; only a box that appeared during
    // the call is tagged.
    CWndAlert* before = CWndAlert::GetInstance();
    // Outside a phasing zone the answer comes at once, on this event.
    CEvent event;
    info->MoveToZone(
        [send = std::move(send)](CEvent* answer) {
            if (answer && answer->GetEventValue() == CWndAlert::ANSWER_YES) send();
        },
        &event);
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box != before) box->SetKey(key);
}

void CloseKeyedQuestion(const std::string& key) {
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(key)) box->Delete();
}
