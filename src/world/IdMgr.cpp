/*
 * Keeps the global index from object id to control, together with its creation, teardown and typed
 * lookups. The chat connection uses the same lookups to recognise senders and show their balloons.
 */
#include "world/IdMgr.h"

#include <new>

#include "core/DestroyInstance.h"
#include "net/ChatSpeaker.h"
#include "world/Ctrl2D.h"

CIdMgr* CIdMgr::m_pInstance = nullptr;
CIdMgr* CIdMgrInstance = nullptr;

template <class T> bool CIdMap__<T>::Add(T* obj) {
    // An object without an id is not indexed, yet the call still reports success.
    if (!obj || obj->GetId() == 0) return true;
    // An object added under an id already in use takes over the entry.
    m_index[static_cast<uint32_t>(obj->GetId())] = obj;
    m_bOrderStale = true;
    ++s_nChanges;
    return true;
}

template class CIdMap__<CCtrl2D>;

CIdMgr* CIdMgr::MakeInstance() {
    m_pInstance = new (std::nothrow) CIdMgr;
    CIdMgrInstance = m_pInstance;
    if (m_pInstance) AddDestroyInstance(&CIdMgr::DestroyInstance);
    return m_pInstance;
}

void CIdMgr::DestroyInstance() {
    CIdMgr* instance = m_pInstance;
    // The global pointers are cleared before the delete, so code run by the destructor finds no
    // manager instead of one half destroyed.
    ClearInstance();
    delete instance;
}

void CIdMgr::ClearInstance() {
    NoteChange();
    m_pInstance = nullptr;
    CIdMgrInstance = nullptr;
}

CCtrl2D* CIdMgr::GetMover(unsigned long id) const {
    CCtrl2D* ctrl = GetAt(id);
    return ctrl && (ctrl->IsClassType(OBJTYPE_MOVER) || ctrl->IsClassType(OBJTYPE_USER)) ? ctrl : nullptr;
}

CCtrl2D* CIdMgr::GetUser(unsigned long id) const {
    CCtrl2D* ctrl = GetAt(id);
    return ctrl && ctrl->IsClassType(OBJTYPE_USER) ? ctrl : nullptr;
}

namespace {

// The chatting connection's lines find their senders among the movers in view.
struct CChatSendersInView final : IChatSenders {
    bool FindSender(unsigned nId, bool& bOwn) override {
        CCtrl2D* sender = CIdMgr::GetInstance()->GetMover(nId);
        if (!sender) return false;
        bOwn = sender->IsActiveObj();
        return true;
    }
    void ShowBalloon(unsigned nId, const std::string& text) override {
        if (CCtrl2D* sender = CIdMgr::GetInstance()->GetMover(nId)) sender->SpeechBallon(text.c_str());
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallIdMgr() {
    {
        // Static, so the pointer handed over stays valid after this function returns.
        static CChatSendersInView senders;
        SetChatSenders(&senders);
    }
}
