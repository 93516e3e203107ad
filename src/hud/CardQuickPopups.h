#pragma once

// The pet and transform quick popups of the pets floor, as the potion pane's summon scrolls and the
// item window's pet and transform items open them: an open one is closed, a new one opens where its own
// set-up places it and plays its opening zoom. The pets floor registers it when it is installed
// (`CRegistered<ICardQuickPopups>::Set`); a caller finds it with `CRegistered<ICardQuickPopups>::Find()`,
// null until then, and then nothing opens.
struct ICardQuickPopups {
    virtual void OpenPetQuickPopup() = 0;
    virtual void OpenTransformQuickPopup() = 0;

protected:
    ~ICardQuickPopups() = default;
};
