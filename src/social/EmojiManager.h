#pragma once
#include <string>
#include <vector>

#include "features/FeatureHooks.h"

class CLabel;
namespace plat::scene {
class Node;
}

// The emojis of the chat line being laid out: the emoji table's scan hands them over, together with
// the line whose codes stand replaced by the placeholder, and the chat draws the pictures over it.
class CEmojiManager {
public:
    static CEmojiManager* GetInstance();
    static void DestroyInstance();

    // Lays the emoji of a text over the label that shows it: the codes the emoji table finds become
    // gaps in the label's text (which turns green), and over the full stop of each gap stands the
    // emoji's picture, at the scale, 8 units up (6 below scale 0.6), as a child of the parent node.
    // A text without codes leaves the label as it was.
    void OnCheckEmojin(const std::string& text, CLabel* label, plat::scene::Node* parent, float scale);
    // "emoji/static/N.png" (kind 0) or "emoji/dynamic/N.png" (kind 1); "/N.png" for another kind.
    static std::string GetEmojiSpritePath(int number, int kind);

    void PushEmojiData(PropFoundEmojiInfo info) { m_vecEmoji.push_back(std::move(info)); }
    const std::vector<PropFoundEmojiInfo>& GetEmojiData() const { return m_vecEmoji; }
    void ClearEmojiData() { m_vecEmoji.clear(); }

    std::string m_strText;

private:
    static CEmojiManager* m_pInstance;
    std::vector<PropFoundEmojiInfo> m_vecEmoji;
};
