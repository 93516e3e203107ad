#pragma once

// What the patch screen and the SDK bridges ask of and tell the start screens above them: whether an
// intro is open, that the title background's update-check label goes or shows, the loading progress
// on which the title background decides the next screen, and the intro's and the prologue's steps the
// SDK starts. An intro step names the intro class it is for ("CWndIntro" for any intro): an open
// intro of another class takes nothing. The start screens register; until then no intro is open and
// nothing is told.
struct IStartScreens {
    virtual bool IsIntroOpen() const = 0;
    virtual void RemoveTitleLabel() = 0;
    virtual void ShowTitleLabel() = 0;
    virtual void CheckPrologueEnd(bool loadComplete) = 0;
    virtual void StartIntroLogo(const char* introClass) = 0;
    virtual void StartIntroFTP(const char* introClass) = 0;
    virtual void EndIntroApkVersionCheck() = 0;
    virtual void MakePrologueSpine() = 0;

protected:
    ~IStartScreens() = default;
};

// The start screens register once; null goes back to none.
void SetStartScreens(IStartScreens* screens);
IStartScreens& GetStartScreens();
