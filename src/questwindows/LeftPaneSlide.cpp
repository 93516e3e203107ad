#include "questwindows/LeftPaneSlide.h"

#include "questwindows/WndContentsRemoteTalk.h"
#include "questwindows/WndQuestRemoteTalk.h"

namespace {
LeftPaneSlideHook s_pfnSlide = nullptr;
LeftPaneQuestListHook s_pfnQuestList = nullptr;
} // namespace

void SetLeftPaneSlideHook(LeftPaneSlideHook hook) {
    s_pfnSlide = hook;
}

LeftPaneSlideHook GetLeftPaneSlideHook() {
    return s_pfnSlide;
}

void SlideLeftPaneOut() {
    if (s_pfnSlide) s_pfnSlide(false);
}

void SlideLeftPaneBack(const CFrameLayer* going) {
    const CFrameLayer* talks[] = {CWndQuestRemoteTalk::GetInstance(), CWndContentsRemoteTalk::GetInstance()};
    for (const CFrameLayer* talk : talks)
        if (talk && talk != going) return;
    if (s_pfnSlide) s_pfnSlide(true);
}

void SetLeftPaneQuestListHook(LeftPaneQuestListHook hook) {
    s_pfnQuestList = hook;
}

void ShowLeftPaneQuestList() {
    if (s_pfnQuestList) s_pfnQuestList();
}
