#pragma once
#include <string>

struct PropEmojiInfo;

// One emoji found in a chat text: where it stands (in characters), how long its code is, and the text
// as it reads after the code was replaced.
struct PropFoundEmojiInfo {
    int nIndex = 0; // the emoji table's scan first keeps a byte position here
    int nLength = 0;
    int nExtra = 0;
    std::string strText;
    const PropEmojiInfo* pEmoji = nullptr;
};

// The chat's emoji layout follows the emoji table's scan: it hears of each emoji found and of the line
// as it reads after each replacement.
struct IEmojiScanListener {
    virtual void OnEmojiFound(PropFoundEmojiInfo info) = 0;
    virtual void OnEmojiText(const std::string& text) = 0;

protected:
    ~IEmojiScanListener() = default;
};

// What the feature tables ask of, and tell, the floors above. Each hook is set by the floor that answers,
// from its own .cpp when its floor is installed.
class CFeatureHooks {
public:
    // Gives the listener of the emoji scan, made on first use; null without one.
    using EmojiScanHook = IEmojiScanListener* (*)();
    static void SetEmojiScanHook(EmojiScanHook hook);
    static IEmojiScanListener* GetEmojiScanListener();

    // The guild tells today's entries of its siege dungeon (0 without a guild floor).
    using GuildEnterCountHook = int (*)();
    static void SetGuildEnterCountHook(GuildEnterCountHook hook);
    static int GetGuildEnterCount();
};
