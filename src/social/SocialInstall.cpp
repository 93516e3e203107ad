#include "social/SocialInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallChatBlock();
void InstallChatBlockPopup();
void InstallChatMacroMgr();
void InstallChatManager();
void InstallEmojiManager();
void InstallFriends();
void InstallNetMsgFriend();
void InstallNetMsgMail();
void InstallNetMsgParty();
void InstallNetMsgPartyDice();
void InstallNetMsgPartyMatch();
void InstallNetMsgRanking();
void InstallParty();
void InstallPartyMapLink();
void InstallPartyMenuLink();
void InstallRanking();
void InstallSocialWindows();
void InstallUIChat();
void InstallUIPartyMemberList();
void InstallWndChat();
void InstallWndCommunityWindow();
void InstallWndMail();

void InstallSocialFloor() {
    InstallChatBlock();
    InstallChatBlockPopup();
    InstallChatMacroMgr();
    InstallChatManager();
    InstallEmojiManager();
    InstallFriends();
    InstallNetMsgFriend();
    InstallNetMsgMail();
    InstallNetMsgParty();
    InstallNetMsgPartyDice();
    InstallNetMsgPartyMatch();
    InstallNetMsgRanking();
    InstallParty();
    InstallPartyMapLink();
    InstallPartyMenuLink();
    InstallRanking();
    InstallSocialWindows();
    InstallUIChat();
    InstallUIPartyMemberList();
    InstallWndChat();
    InstallWndCommunityWindow();
    InstallWndMail();
}
