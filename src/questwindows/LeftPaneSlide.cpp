/*
 * Passes the quest windows' requests on to the left pane through two registered function pointers;
 * a request made while no hook is set is dropped.
 */
#include "questwindows/LeftPaneSlide.h"

#include "core/Registered.h"
#include "questwindows/WndContentsRemoteTalk.h"
#include "questwindows/WndQuestRemoteTalk.h"

IMPLEMENT_REGISTERED_SLOT_GETTER(LeftPaneSlideHook, s_pfnSlide, SetLeftPaneSlideHook, GetLeftPaneSlideHook)
IMPLEMENT_REGISTERED_SLOT(LeftPaneQuestListHook, s_pfnQuestList, SetLeftPaneQuestListHook)

void SlideLeftPaneOut() {
    if (s_pfnSlide) s_pfnSlide(false);
}

void SlideLeftPaneBack(const CFrameLayer* going) {
    const CFrameLayer* talks[] = {CWndQuestRemoteTalk::GetInstance(), CWndContentsRemoteTalk::GetInstance()};
    // The window that is going can still be its class's instance here, so it must not count.
    for (const CFrameLayer* talk : talks)
        if (talk && talk != going) return;
    if (s_pfnSlide) s_pfnSlide(true);
}

void ShowLeftPaneQuestList() {
    if (s_pfnQuestList) s_pfnQuestList();
}
