#include "ui/PropWnd.h"

#include <cmath>
#include <typeinfo>
#include <utility>

CPropWndBase::CPropWndBase(int id, std::string text, std::string image, int imageStyle)
    : m_nId(id), m_nImageStyle(static_cast<unsigned char>(imageStyle)), m_strImage(std::move(image)),
      m_strText(std::move(text)) {}

void CPropWndBase::Copy(CPropWndBase* other) {
    if (!other || other == this || typeid(*other) != typeid(*this)) return;
    CPropWndBase::operator=(*other);
}

CPropWndCtrl::CPropWndCtrl(int x, int y, int width, int height, int id, std::string text, std::string image,
                           int imageStyle)
    : CPropWndBase(id, std::move(text), std::move(image), imageStyle), m_rect(x, y, x + width, y + height) {
    m_nAlignH = 1;
}

void CPropWndCtrl::Copy(CPropWndBase* other) {
    auto* from = dynamic_cast<CPropWndCtrl*>(other);
    if (!from || from == this || typeid(*other) != typeid(*this)) return;
    *this = *from;
}

CTRect<tagRECTI, int> CPropWndCtrl::GetContentRect() const {
    CTRect<tagRECTI, int> content(m_rcMargin.left, m_rcMargin.top, m_rect.Width() - m_rcMargin.right,
                                  m_rect.Height() - m_rcMargin.bottom);
    if (content.right < content.left) content.right = content.left;
    if (content.bottom < content.top) content.bottom = content.top;
    return content;
}

CPropWndFrame::CPropWndFrame(int id, int width, int height, std::string text, std::string image,
                             int imageStyle)
    : CPropWndBase(id, std::move(text), std::move(image), imageStyle), m_size(width, height) {}

void CPropWndFrame::Copy(CPropWndBase* other) {
    auto* from = dynamic_cast<CPropWndFrame*>(other);
    if (!from || from == this || typeid(*other) != typeid(*this)) return;
    *this = *from; // the control records are shared, not copied
}

CPropWndCtrl* CPropWndFrame::GetAt(unsigned controlId) const {
    for (CPropWndCtrl* control : m_arrCtrl)
        if (control && static_cast<unsigned>(control->m_nId) == controlId) return control;
    return nullptr;
}

bool C9TextureInfo::IsVertical(const plat::core::Size& size) const {
    const int cell = GetCellHeight();
    return cell > 0 && std::fabs(size.height / static_cast<float>(cell)) >= 2.0f;
}

int C9TextureInfo::GetSheetLength(const plat::core::Size& size) const {
    if (IsVertical(size)) return static_cast<int>(size.height / static_cast<float>(GetCellHeight()));
    const int cell = GetCellWidth();
    if (cell <= 0) return 1;
    return static_cast<int>(size.width / static_cast<float>(cell));
}
