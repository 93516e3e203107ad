/*
 * Makes a tab's page window on demand and then shows or hides it as the tab is selected or left.
 * SetClassName must have stored a class name before a selection can make anything;
 * OnSelectedControl reads the stored values, builds the page once and reuses it. The tab holds one
 * counted reference to the page, given back by DeletePage or the destructor.
 */
#include "controls/TabControl.h"

#include <new>

#include "controls/ScrollControl.h"
#include "core/LogText.h"
#include "platform/scene/create.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"
#include "ui/FrameLayer.h"

using plat::core::Vec2;

RTTI_IMPLEMENT(CTabControl, CRadioControl, &CTabControl::CreateObject, nullptr)

CRTTI* CTabControl::CreateObject() {
    return new (std::nothrow) CTabControl;
}

CTabControl* CTabControl::create() {
    return plat::scene::createWith<CTabControl>([](CTabControl* tab) { return tab->init(); });
}

CTabControl::~CTabControl() {
    if (m_pFrameLayer) m_pFrameLayer->release();
}

// The member is cleared before the page is detached, so code reached during removal finds the tab
// without a page. The tab's own reference goes last and keeps the page valid until then.
void CTabControl::DeletePage() {
    CFrameLayer* page = m_pFrameLayer;
    if (!page) return;
    m_pFrameLayer = nullptr;
    if (page->IsSubFrame())
        CFrameLayer::DeleteSubFrameFromParent(page);
    else
        page->removeFromParentAndCleanup(true);
    page->release();
}

void CTabControl::InitWithProp(CPropWndCtrl* record, const Vec2&, CScrollControl* scroll) {
    CRadioControl::InitWithProp(record, nullptr, scroll);
}

void CTabControl::SetClassName(const std::string& className, plat::scene::Node* parentNode, const Vec2& offset,
                               bool guide, CScrollControl* scroll) {
    m_strClassName = className;
    m_pParentNode = parentNode;
    m_vOffset = offset;
    m_bGuide = guide;
    m_pScroll = scroll;
}

// Index 1 is the toggle's selected state; a tab without a toggle reads as not selected.
bool CTabControl::IsSelected() const {
    return m_pToggle && m_pToggle->getSelectedIndex() == 1;
}

void CTabControl::ShowTopOfPage() {
    if (!m_pScroll || !m_pFrameLayer) return;
    const plat::core::Size page = m_pFrameLayer->getContentSize();
    m_pScroll->SetLayerSize(page);
    // Puts the page's top edge at the top of the view: a view 300 high and a page 800 high give y
    // = 300 - 800 = -500.
    if (plat::scene::LayerColor* layer = m_pScroll->GetLayer())
        layer->setPosition(Vec2(0, m_pScroll->GetViewSize().height - page.height));
}

// An existing page is only scrolled to its top and shown, so the offset is added once, when the
// page is made. After a failed creation the member stays null and the next selection tries again.
void CTabControl::OnSelectedControl() {
    if (m_strClassName.empty()) return;
    if (m_pFrameLayer) {
        ShowTopOfPage();
        m_pFrameLayer->setVisible(true);
        return;
    }
    CFrameLayer* page = nullptr;
    if (auto* window = dynamic_cast<CFrameLayer*>(m_pParentNode)) {
        // The sub-window list holds the reference the page was made with; the tab holds one of its own.
        page = CFrameLayer::CreateSubFrame(m_strClassName.c_str(), window, false);
        if (page) page->retain();
    } else if ((page = CFrameLayer::CreateByClassName(m_strClassName.c_str()))) {
        // The tab keeps the reference the page was made with.
        page->InitializeFrame(m_pParentNode, false, m_pScroll);
    }
    if (!page) {
        CLogText::LogMobile(plat::core::kWarn, "tab %d: no page window of class %s", getTag(), m_strClassName.c_str());
        return;
    }
    m_pFrameLayer = page;
    page->setPosition(page->getPosition() + m_vOffset);
    if (m_bGuide) page->ActivateGuideControl(false);
    if (m_pScroll) {
        ShowTopOfPage();
        page->FrameTouchBtnRemove();
    }
}

void CTabControl::OnDeselectedControl() {
    if (m_pFrameLayer) m_pFrameLayer->setVisible(false);
}

// ---- Installed by the floor list.
void InstallTabControl() {
    INSTALL_RTTI_CLASS(CTabControl);
}
