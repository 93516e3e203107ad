#pragma once
#include <cstddef>

#include "ui/FrameLayer.h"

class CEvent;

// A full-screen menu of content families, each a button that opens its window as a sub-window of the
// menu. A family whose content is still closed shows its button disabled from the start; a press on it
// shows the content's open condition and opens nothing. The world is not drawn under the menu while it
// stands.
class CWndContentMenu : public CFrameLayer {
public:
    struct Family {
        int buttonId;
        int contentIndex;
        const char* windowClass;
    };

    bool Initialize(plat::scene::Node* parent, unsigned long arg) override;
    bool OnControlEventHandler(CEvent* event) override;

protected:
    template <size_t N> explicit CWndContentMenu(const Family (&families)[N]) : CWndContentMenu(families, N) {}
    CWndContentMenu(const Family* families, size_t count);
    ~CWndContentMenu() override;
    void OpenFamily(const Family& family);

private:
    const Family* m_pFamilies = nullptr;
    size_t m_nFamilies = 0;
};
