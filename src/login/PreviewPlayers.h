#pragma once
#include <memory>

class CAr;
class CUser2D;
struct CharacterListInfo;

// The character list's preview players, players of the world above: the world makes one from a listed
// character's equipment record, gives it what the list says of the character, and frees it. The world
// registers once, when its floor is installed; until then none is made (and the record is not read), with
// a log line.
struct IPreviewPlayers {
    // A new player whose equipment reads the record; Free frees it. Null when none can be made.
    virtual CUser2D* MakeFromRecord(CAr& ar) = 0;
    // The listed name, level, class (and the race of that class), promotion and sex.
    virtual void SetListed(CUser2D* player, const CharacterListInfo& listed) = 0;
    virtual void Free(CUser2D* player) = 0;

protected:
    ~IPreviewPlayers() = default;
};

// Null goes back to none.
void SetPreviewPlayers(IPreviewPlayers* players);
IPreviewPlayers& GetPreviewPlayers();

// A preview player held by the login windows, freed by its maker.
struct CPreviewPlayerFree {
    void operator()(CUser2D* player) const;
};
using PreviewPlayerPtr = std::unique_ptr<CUser2D, CPreviewPlayerFree>;
