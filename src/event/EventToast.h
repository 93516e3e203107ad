#pragma once
#include <string>

#include "data/LocalText.h"
#include "shell/SystemNotice.h"

// The events' toast: the client text of `key` in light yellow on black, copied to the chat, 3 seconds,
// behind the toasts already waiting.
inline void ShowEventToast(const char* key) {
    ShowSystemNotice(LocalText(key), plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true, 3.0f,
                     false);
}
