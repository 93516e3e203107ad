#pragma once
#include "social/ChatBlockPopup.h"
#include "social/ChatPopups.h"
#include "social/WndDice.h"
#include "social/WndPartyInvitationWindow.h"
#include "social/WndChat.h"
#include "social/WndChatEmoji.h"
#include "ui/FrameLayer.h"

// The chat, friend, party, mail and ranking windows still to come: each so far its runtime class, single
// instance and frame id, so that every frame id opens a window of its own class. Each grows into its own
// files with its feature.
FRAME_WINDOW_DECLARE(CWndMail)
FRAME_WINDOW_DECLARE(CWndCommunityWindow)
FRAME_WINDOW_DECLARE(CWndRanking)
