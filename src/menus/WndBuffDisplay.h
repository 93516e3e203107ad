#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ui/BaseControl.h"
#include "ui/FrameLayer.h"

class CBuff;
class CBuffElem;
class CCtrl2D;
class CLabel;
namespace plat::scene {
class ProgressTimer;
class Sprite;
} // namespace plat::scene

// One buff icon of a strip: the buff's picture (an item's with a faint square behind it) and, for a buff
// with a time limit, a dark radial sweep over it that fills as the time runs out; when the sweep ends the
// picture hides. The icon's tag and kind are the buff's item index, its key the buff's key (0: none).
class CBuffIcon : public CBaseControl {
public:
    static CBuffIcon* create();
    bool init() override;

    // The picture at (0, 0); the backing, when there is one, beneath it at the picture's scale.
    void MakeIcon(plat::scene::Sprite* sprite, plat::scene::Node* back);
    void SetMaxSec(float seconds) { m_fMaxSec = seconds; }
    float GetMaxSec() const { return m_fMaxSec; }
    // Runs the sweep anew from `from` to `to` percent over the seconds; nothing for an icon without one.
    void UpdateIcon(float seconds, int from, int to);
    plat::scene::Sprite* GetBuffIcon() const { return m_pIcon; }
    plat::scene::ProgressTimer* GetSweep() const { return m_pSweep; }
    void SetSweep(plat::scene::ProgressTimer* sweep) { m_pSweep = sweep; }
    // Hidden picture: the sweep has ended.
    bool IsSpent() const;

    int m_nKind = 0;
    uint64_t m_nKey = 0;
    bool m_bStale = false;

private:
    plat::scene::Sprite* m_pIcon = nullptr;
    plat::scene::ProgressTimer* m_pSweep = nullptr;
    float m_fMaxSec = 0;
};

// A strip of buff icons for one buff list: one icon per buff, made when the buff first shows up and kept
// across frames (the strip is diffed against the list, never rebuilt), laid out in lines of 31 points,
// new icons always last. At most icons-per-line x lines show; spent icons give their place to the next.
class CPanelBuff : public CBaseControl {
public:
    static constexpr int kFrameId = 35;
    static constexpr float kCell = 31;

    static CPanelBuff* create();
    bool init() override;
    virtual int GetFrameId() const { return kFrameId; }

    void SetShowRowNum(int perLine) { m_nPerLine = perLine > 0 ? perLine : 1; }
    void SetShowColNum(int lines) { m_nLines = lines > 0 ? lines : 1; }
    int GetShowMaxCount() const { return m_nPerLine * m_nLines; }
    int GetBuffCount() const { return static_cast<int>(m_vecIcons.size()); }
    const std::vector<CBuffIcon*>& GetIcons() const { return m_vecIcons; }

    void SetBuffVector(CBuff* buff) { m_pBuff = buff; }
    void OnUpdate(float dt) override;
    // Every icon goes; the next update makes them again from the buff list.
    void Refresh() { ClearBuffIconGroup(); }
    // The first icon of the kind whose key matches (equal, or either 0) goes; the strip closes up.
    void DeleteBuffItem(int kind, uint64_t key);
    // The icon of exactly this kind and key restarts its sweep for the seconds left.
    void UpdateBuffIcon(float seconds, int kind, uint64_t key);

    // The percent of a full time that has passed with `seconds` left (0 for a full time of 0 or less).
    static int PassedPercent(float fullSeconds, float seconds);

private:
    void SetBuffIconGroup();
    void ClearBuffIconGroup();
    void MakeBuffIcon(const CBuffElem& buff);
    void SortSpriteGroup();
    void Forget(CBuffIcon* icon);

    CBuff* m_pBuff = nullptr;
    plat::scene::Node* m_pIconLayer = nullptr;
    std::vector<CBuffIcon*> m_vecIcons;
    // The icons of each kind in strip order, so that a buff finds its icon without walking the strip.
    std::unordered_map<int, std::vector<CBuffIcon*>> m_mapByKind;
    int m_nPerLine = 5;
    int m_nLines = 1;
};

// The player's buff display at the field quick menu's left top: a strip of 16 (two lines of 8) for the
// buffs of the watched object (the player, from the first zone entry on), refreshed every frame, and a
// count of all icons beside it while more are held than show.
class CWndBuffDisplay : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBuffDisplay)
public:
    static constexpr int kFrameId = 44;

    static CWndBuffDisplay* create();
    ~CWndBuffDisplay() override;
    bool init() override;
    int GetFrameId() const override { return kFrameId; }
    // Nothing from the layout table: everything is made in init.
    bool Initialize(plat::scene::Node*, unsigned long) override { return true; }

    void SetTargetBuffDisplay(CCtrl2D* target) { m_pTarget = target; }
    CCtrl2D* GetTarget() const { return m_pTarget; }
    void OnUpdate(float dt) override;
    void UpdateUserBuff(CBuff* buff);
    void DeleteBuffItem(int kind, uint64_t key);
    void UpdateBuffItem(float seconds, int kind, uint64_t key);

    CPanelBuff* GetPanel() const { return m_pPanel; }
    CLabel* GetCountLabel() const { return m_pCount; }

private:
    CPanelBuff* m_pPanel = nullptr;
    CLabel* m_pCount = nullptr;
    CCtrl2D* m_pTarget = nullptr;
};
