#include "dungeon/DungeonResultPopups.h"
#include "dungeon/DungeonWindows.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "guild/GuildManager.h"
#include "pvp/NetMsgBibleWar.h"
#include "questwindows/WndCharacterDialog.h"
#include "social/SocialWindows.h"
#include "social/WndMail.h"
#include "world/FieldContents.h"

namespace {

// The guild, dungeon, bible-war, mail and conversation contents as the world asks for them (the
// dungeon's floor is the highest of them).
class CFieldContentsLink final : public IFieldContents {
public:
    void SetGuildCreateCost(int cost) override {
        if (CGuildManager* guilds = CGuildManager::GetInstance()) guilds->SetGuildCreateCost(cost);
    }
    bool IsDungeonResultShown() override { return CWndMainDungeonResultPopup::GetInstance() != nullptr; }
    void SendPunitiveForceGameOut() override { CNetMsgPunitiveForce::GetInstance()->SendPunitiveForceGameOut(); }
    void SendBibleWarGameOut() override { CNetMsgBibleWar::GetInstance()->SendBibleWarGameOut(true); }
    bool IsMailOpen() override { return CWndMail::GetInstance() != nullptr; }
    void OnPlayerDeath() override {
        CWndCharacterDialog* dialog = CWndCharacterDialog::GetInstance();
        if (dialog && dialog->GetWhen() == 0) dialog->Delete();
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallFieldContentsLink() {
    // Installs the link when its floor is installed, so that every caller (tests included) reaches the contents.
    {
        static CFieldContentsLink link;
        SetFieldContents(&link);
    }
}
