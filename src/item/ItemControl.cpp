/*
 * Builds the item slots and the slot grid that window layouts ask for. Both classes are registered
 * for creation at run time through CreateObject, which only constructs the object, while create
 * also runs init. A slot gets its frame image in InitWithProp, and the scroll variant calls the
 * same method once it has stored its scroll control.
 */
#include "item/ItemControl.h"

#include <new>

#include "edition/PrefixPath.h"
#include "platform/scene/create.h"
#include "quest/GuideManager.h"
#include "resource/ResourcePath.h"
#include "ui/FactoryControl.h"

RTTI_IMPLEMENT(CItemControl, CBaseControl, &CItemControl::CreateObject, nullptr)
RTTI_IMPLEMENT(CInventoryControl, CScrollControl, &CInventoryControl::CreateObject, nullptr)

CRTTI* CItemControl::CreateObject() {
    return new (std::nothrow) CItemControl;
}

CItemControl* CItemControl::create() {
    return plat::scene::createWith<CItemControl>([](CItemControl* control) { return control->init(); });
}

void CItemControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record) return;
    // The base call comes first because the frame below takes its size from getContentSize().
    CBaseControl::InitWithProp(record, parent);
    if (record->IsWndStyle(WSTYLE_NO_IMAGE) || record->m_strImage.empty()) return;
    if (plat::scene::Node* frame = CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, record->m_strImage),
                                                                    plat::core::Vec2(0, 0), getContentSize(),
                                                                    record->m_nImageStyle, 0, 1))
        addChild(frame, -1);
}

void CItemControl::InitWithPropScroll(CPropWndCtrl* record, CBaseControl* parent, CScrollControl* scroll) {
    // Stored first, so that GetScroll() already answers while the virtual InitWithProp runs.
    m_pScroll = scroll;
    InitWithProp(record, parent);
}

CRTTI* CInventoryControl::CreateObject() {
    return new (std::nothrow) CInventoryControl;
}

CInventoryControl* CInventoryControl::create() {
    return plat::scene::createWith<CInventoryControl>([](CInventoryControl* grid) { return grid->init(); });
}

plat::scene::Node* CInventoryControl::FindGuideBoxParent(const CGuideContent* step) const {
    // Only the first target id is used.
    if (!step || step->m_vecTargetId.empty()) return nullptr;
    return GetItemAt(step->m_vecTargetId[0]);
}
