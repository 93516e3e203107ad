/*
 * Fills a paged grid with emoji pictures and turns a tap on one into chat text. The emoji table is
 * sorted once into per-page lists, and a tab tap rebuilds the grid from the list of its page. Each
 * button carries its emoji's id as its tag, which the tap handler looks up again in the table. The
 * configured language decides both which emoji appear and which code a tap yields.
 */
#include "social/WndChatEmoji.h"

#include <cstdio>

#include "controls/ScrollControl.h"
#include "controls/ScrollMenu.h"
#include "controls/ScrollPage.h"
#include "controls/TabControl.h"
#include "core/Language.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "features/PropEmoji.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "social/UIChat.h"
#include "social/WndChat.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"

using plat::core::Size;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndChatEmoji, CFrameLayer)

namespace {

constexpr int kRows = 6;
constexpr int kPerPage = 60;

// The list of a page: 3 and 6 share the sixth list, the third stays empty.
int ListOfPage(int page) {
    switch (page) {
    case 1: return 0;
    case 2: return 1;
    case 3:
    case 6: return 5;
    case 4: return 3;
    case 5: return 4;
    default: return -1;
    }
}

// The column of the configured language among the emoji's four, -1 for another language.
int LanguageSlot() {
    switch (GetLanguage()) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    // Language 4 uses column 3, so number and column differ here; language 3 has no column and
    // falls to -1.
    case 4: return 3;
    default: return -1;
    }
}

} // namespace

CWndChatEmoji::~CWndChatEmoji() {
    // An instance that is no longer the registered one leaves the pointer to its successor alone.
    if (m_pInstance == this) ClearInstance();
}

bool CWndChatEmoji::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // The grid must be found and the lists filled before SetBeginTab, which builds the first page
    // from both.
    m_pGrid = Control<CScrollControl>(kGridId);
    SetEmojiData();
    SetBeginTab();
    return built;
}

void CWndChatEmoji::SetEmojiData() {
    // Emptying the lists first keeps a repeated call from doubling the entries. They hold pointers
    // into the table, not copies.
    for (auto& page : m_vecPage) page.clear();
    const CPropEmoji* table = CPropEmoji::GetInstance();
    if (!table) return;
    for (const PropEmojiInfo* emoji : table->GetEmojiInfo()) {
        if (!emoji) continue;
        const int list = ListOfPage(emoji->category);
        if (list >= 0) m_vecPage[list].push_back(emoji);
    }
}

void CWndChatEmoji::SetEmojiPanel(int page) {
    const int list = ListOfPage(page);
    if (list >= 0) BuildGrid(m_vecPage[list]);
    // The page is recorded even when it has no list; the grid then keeps its former content.
    m_nCurrentPage = page;
}

void CWndChatEmoji::BuildGrid(const std::vector<const PropEmojiInfo*>& list) {
    if (!m_pGrid || !m_pGrid->GetLayer()) return;
    m_pGrid->GetLayer()->removeAllChildrenWithCleanup(true);
    m_pGrid->SetScrollMenu(nullptr);
    m_pGrid->CreateScrollMenu();
    CScrollMenu* menu = m_pGrid->GetScrollMenu();
    m_nEmojiCount = static_cast<int>(list.size());
    const int slot = LanguageSlot();
    int shown = 0;
    for (const PropEmojiInfo* emoji : list) {
        // With no column for the language (slot -1) this filter is off and emoji of every language
        // pass.
        if (!emoji || (slot >= 0 && emoji->flags[slot] == 0)) continue;
        if (emoji->pictureKind != 0) continue;
        char file[48];
        std::snprintf(file, sizeof(file), "emoji/static/%d.png", emoji->pictureNumber);
        plat::scene::Sprite* picture =
            CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, file), Vec2(0, 0), Vec2(0, 0));
        if (!picture || !menu) continue;
        picture->setTextureRect(plat::core::Rect(0, 0, 32, 32));
        plat::scene::MenuItemSprite* button = plat::scene::MenuItemSprite::create(
            picture, nullptr, [this](plat::core::Ref* item) { OnClickEmoji(item); });
        if (!button) continue;
        button->setTag(emoji->id);
        button->setAnchorPoint(Vec2(0, 0));
        // Fills columns from the top down, six to a column: index 0 lands at (16, 230), 5 at (16,
        // 25), 6 at (69, 230). Placing by the shown count leaves no gaps for skipped emoji.
        button->setPosition(static_cast<float>(16 + 53 * (shown / kRows)),
                            static_cast<float>(41 * (kRows - shown % kRows) - 16));
        menu->addChild(button);
        ++shown;
    }
    const float viewWidth = m_pGrid->GetViewSize().width;
    // Integer division rounds up to whole pages: 60 emoji give 59 / 60 + 1 = 1, 61 give 2. With
    // none, -1 / 60 truncates to 0, so one page width remains.
    m_pGrid->SetLayerSize(Size(viewWidth * static_cast<float>((shown - 1) / kPerPage + 1), 0));
    m_pGrid->ScrollPageEnable(true, true);
    if (CScrollPage* pages = m_pGrid->GetScrollPage()) pages->SetPage(0, false);
}

void CWndChatEmoji::SetBeginTab() {
    if (auto* tab = Control<CTabControl>(kPageTabs[0])) tab->CheckBtnState(kPageTabs[0]);
    SetCurrentTapLayer(kPageTabs[0]);
    SetEmojiPanel(1);
}

void CWndChatEmoji::SetCurrentTapLayer(int tabId) {
    // Tapping the current tab skips the layer lookup, though the handler still rebuilds the grid.
    if (tabId == m_nCurrentTab) return;
    auto* tab = Control<CTabControl>(tabId);
    m_pCurrentTabLayer = tab ? tab->GetFrameLayer() : nullptr;
    m_nCurrentTab = tabId;
}

bool CWndChatEmoji::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    const int id = event->GetControlId();
    // The page tabs show their page.
    for (int page = 1; page <= 5; ++page)
        if (kPageTabs[page - 1] == id) {
            SetCurrentTapLayer(id);
            SetEmojiPanel(page);
            return true;
        }
    static const TapRow<CWndChatEmoji> kTaps[] = {
        {kCloseId, &CWndChatEmoji::Delete},
    };
    return DispatchTap(this, event, kTaps);
}

void CWndChatEmoji::OnClickEmoji(plat::core::Ref* button) {
    auto* item = dynamic_cast<plat::scene::Node*>(button);
    const CPropEmoji* table = CPropEmoji::GetInstance();
    const PropEmojiInfo* emoji = item && table ? table->GetEmojiInfoData(item->getTag()) : nullptr;
    if (!emoji) return;
    const int slot = LanguageSlot();
    const std::string code = slot >= 0 ? emoji->codes[slot] : std::string();
    CWndChat* window = CWndChat::GetInstance();
    // A visible chat window takes the code into its input line and this panel stays open for more;
    // otherwise the HUD box gets the code at once and the panel closes.
    if (window && window->isVisible()) {
        window->SetAddEditText(code);
        return;
    }
    if (CUIChat* box = CUIChat::GetInstance()) {
        box->OnBnClickedSend(code.c_str());
        Delete();
    }
}

// ---- Installed by the floor list.
void InstallWndChatEmoji() {
    INSTALL_FRAME_WINDOW(CWndChatEmoji, CWndChatEmoji::kFrameId);
}
