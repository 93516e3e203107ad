/*
 * Runs the social floor's install functions one after another, so that a single call to
 * InstallSocialFloor sets up their hooks and readers. They are declared here, so a name without a
 * definition shows up when the program is linked.
 */
#include "social/SocialInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallChatBlock();
void InstallChatBlockPopup();
void InstallChatMacroMgr();
void InstallChatManager();
void InstallChatPopups();
void InstallEmojiManager();
void InstallFriends();
void InstallNetMsgFriend();
void InstallNetMsgMail();
void InstallNetMsgParty();
void InstallNetMsgPartyDice();
void InstallNetMsgPartyMatch();
void InstallNetMsgRanking();
void InstallPanelPartyList();
void InstallParty();
void InstallPartyMapLink();
void InstallPartyMenuLink();
void InstallRanking();
void InstallSocialWindows();
void InstallUIChat();
void InstallUIPartyMemberList();
void InstallWndChat();
void InstallWndChatEmoji();
void InstallWndCommunityWindow();
void InstallWndDice();
void InstallWndMail();
void InstallWndPartyInvitationWindow();
void InstallWndRanking();

// A new install function needs a declaration above and a call here; with the declaration alone the
// program still builds, but nothing is installed. InstallRanking registers a reader for the login
// record, so this has to run before such a record is read.
void InstallSocialFloor() {
    InstallChatBlock();
    InstallChatBlockPopup();
    InstallChatMacroMgr();
    InstallChatManager();
    InstallChatPopups();
    InstallEmojiManager();
    InstallFriends();
    InstallNetMsgFriend();
    InstallNetMsgMail();
    InstallNetMsgParty();
    InstallNetMsgPartyDice();
    InstallNetMsgPartyMatch();
    InstallNetMsgRanking();
    InstallPanelPartyList();
    InstallParty();
    InstallPartyMapLink();
    InstallPartyMenuLink();
    InstallRanking();
    InstallSocialWindows();
    InstallUIChat();
    InstallUIPartyMemberList();
    InstallWndChat();
    InstallWndChatEmoji();
    InstallWndCommunityWindow();
    InstallWndDice();
    InstallWndMail();
    InstallWndPartyInvitationWindow();
    InstallWndRanking();
}
