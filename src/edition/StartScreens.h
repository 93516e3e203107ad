#pragma once

// What the patch screen asks of and tells the start screens above it: whether an intro is open, that
// the title background's update-check label goes or shows, and the loading progress on which the
// title background decides the next screen. The start screens register; until then no intro is open
// and nothing is told.
struct IStartScreens {
    virtual bool IsIntroOpen() const = 0;
    virtual void RemoveTitleLabel() = 0;
    virtual void ShowTitleLabel() = 0;
    virtual void CheckPrologueEnd(bool loadComplete) = 0;

protected:
    ~IStartScreens() = default;
};

// The start screens register once; null goes back to none.
void SetStartScreens(IStartScreens* screens);
IStartScreens& GetStartScreens();
