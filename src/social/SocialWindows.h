#pragma once
#include "social/ChatBlockPopup.h"
#include "social/ChatPopups.h"
#include "social/WndChat.h"
#include "social/WndChatEmoji.h"
#include "social/WndDice.h"
#include "social/WndPartyInvitationWindow.h"
#include "ui/FrameLayer.h"
