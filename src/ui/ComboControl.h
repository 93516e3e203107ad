#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/BaseControl.h"
#include "ui/EventDispatcher.h"

class CLabel;
class CMenuEx;
namespace plat::scene {
class MenuItem;
class MenuItemImage;
} // namespace plat::scene

// One entry of a combo box in value mode: the value it reports and the text it shows.
class CComboBoxInfo {
public:
    CComboBoxInfo(int value = 0, std::string text = {}) : m_nValue(value), m_strText(std::move(text)) {}

    int m_nValue;
    std::string m_strText;
};

// The drop-down selector: a header (a nine-slice background, a caption showing the current entry and a
// small arrow button) and a list of entry buttons that the arrow opens above the header (drop direction
// 1, the first entry highest) or below it (-1, the first entry right under the header). Picking an
// entry shows its text, closes the list and reports the pick under the listener name "key" as
// CEvent(entry, combo, 2): the entry is its index in list mode and its value in value mode. Every touch
// on the combo also reaches the target (normally the window) as a command. The arrow and the entries
// play the click sound (id 140).
class CComboControl : public CBaseControl, public CEventDispatcher {
public:
    static constexpr int kEventPicked = 2;

    static CComboControl* create();

    CComboControl() = default;
    bool init() override;

    // Built from the record under the parent with the current drop direction; the parent's
    // OnControlEventHandler hears "key".
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent, int dropDirection);
    // The header: the background image at the size, the arrow image (16 x 16, tagged `id`) at its right
    // end, the caption centred; the position is not used.
    void SetComboHeader(const std::string& background, const plat::core::Size& size, const std::string& arrow,
                        const plat::core::Vec2& position, int id, const std::string& caption);
    // Where an item of `item` size stands in a container by placement kind 0-8 (left, centre, right
    // across; middle, top, or at m3 up); (0, 0) for other kinds. m2 and m4 are not used.
    static plat::core::Vec2 SetRangePos(int kind, float m1, float m2, float m3, float m4,
                                        const plat::core::Size& container, const plat::core::Size& item);

    // List mode: the entries are texts, identified by index.
    void SetComboText(const std::vector<std::string>& texts);
    // Value mode: (value, text) entries, identified by value.
    void SetComboTextEx(const std::vector<CComboBoxInfo>& entries);
    // Builds the list from the texts (when there are any) and selects the first.
    void SetComboList();
    // Builds a new closed list of entry buttons from the texts; a list built before stays a hidden child.
    void SetComboList(const std::vector<std::string>& texts, const std::string& background, int direction);
    // Builds a new closed list from the value-mode entries, each button tagged with its value.
    void SetComboListEx();
    // Removes every entry button; the empty list stays. Done when the combo leaves the scene graph.
    void RemoveComboList();
    bool IsVisibleComboList() const { return m_bListOpen; }
    void CloseComboList();

    // List mode: shows text i and selects it; an index outside the texts changes nothing.
    void SetSelectWithIndex(int index);
    // Value mode: shows the text of the (last) entry of that value and selects it; no match changes nothing.
    void SetSelectWithIndexEx(int value);
    // List mode: the first text, when there is one.
    void SetSelectDeafault();
    void SetCurSelectIndex(int selected) { m_nSelected = selected; }
    int GetCurSelectIndex() const { return m_nSelected; }

    // The window's own listener of "key", in place of the parent's handler.
    void SetEventTarget(const std::function<void(CEvent*)>& listener);
    // Applies at once to the caption and to entries built later.
    void SetFontSize(int size);
    void SetDropType(int direction) { m_nDropDirection = direction; }
    int GetDropType() const { return m_nDropDirection; }
    plat::scene::MenuItemImage* GetComboBtn() const { return m_pArrow; }
    CLabel* GetCaption() const { return m_pCaption; }
    CMenuEx* GetComboList() const { return m_pList; }
    bool IsValueMode() const { return m_bValueMode; }
    const std::vector<CComboBoxInfo>& GetEntries() const { return m_vecEntry; }
    // Enlarge the arrow's touch area; nothing without an arrow.
    void GrowTouchRectWithRate(float rate);
    void GrowTouchRectWithRect(int left, int top, int right, int bottom);
    void GrowTouchRectWithFRect(float left, float top, float right, float bottom);

    // The arrow opens or closes the list; an entry is picked (see the class comment).
    void OnCommand(plat::core::Ref* sender) override;
    void onExit() override;

protected:
    ~CComboControl() override = default;

private:
    struct Entry {
        int tag;
        std::string text;
    };
    void BuildList(const std::vector<Entry>& entries, const std::string& background, int direction);
    void ShowList(bool open);
    // The text an entry tag stands for in the current mode; empty (and a log line) for none.
    std::string EntryText(int tag) const;

    int m_nSelected = 0;
    int m_nDropDirection = 0;
    int m_nHeaderId = 0;
    int m_nFontSize = 16;
    int m_nStyleParam = 0;
    bool m_bListOpen = false;
    bool m_bValueMode = false;
    plat::core::Size m_size;
    std::string m_strEntryImage;
    std::vector<std::string> m_vecText;
    std::vector<CComboBoxInfo> m_vecEntry;
    CMenuEx* m_pHeaderMenu = nullptr;               // a child
    CMenuEx* m_pList = nullptr;                     // a child; the list built last
    plat::scene::MenuItemImage* m_pArrow = nullptr; // in the header menu
    CLabel* m_pCaption = nullptr;                   // in the header menu's caption item
    CBaseControl* m_pTarget = nullptr;
};
