/*
 * Gives layout texts and records their copy rules: a text shares kept bytes or owns a heap copy,
 * and a record copies only from one of exactly its own class. A text stored in a block also
 * reports ownership through the block's mark. The remaining methods derive content rectangles and
 * nine-slice cell counts from a record's numbers.
 */
#include "ui/PropWnd.h"

#include <cmath>
#include <cstring>
#include <ostream>
#include <typeinfo>
#include <utility>

CLayoutText& CLayoutText::operator=(const CLayoutText& other) {
    if (this != &other) {
        // Copying first lets the move assignment free the old bytes and set the block's mark when
        // the new text is owned.
        CLayoutText copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CLayoutText::Assign(std::string_view text) {
    // Runs only on a text that owns nothing yet: the previous pointer is overwritten, not freed.
    if (text.empty()) return;
    char* own = new char[text.size()];
    std::memcpy(own, text.data(), text.size());
    m_pText = own;
    m_nSize = static_cast<uint32_t>(text.size());
    m_bOwned = true;
}

void CLayoutText::CopyFrom(const CLayoutText& other) {
    if (other.m_bOwned)
        Assign(other.view());
    else {
        m_pText = other.m_pText;
        m_nSize = other.m_nSize;
    }
}

void CLayoutText::KeepOwnerMark(unsigned char* mark) noexcept {
    const uintptr_t at = reinterpret_cast<uintptr_t>(this);
    const uintptr_t from = reinterpret_cast<uintptr_t>(mark);
    const uintptr_t steps = (at - from) / kMarkStep;
    if (from < at && (at - from) % kMarkStep == 0 && steps <= UINT16_MAX) {
        // With 8-byte steps, a mark 48 bytes before the text is stored as 6.
        m_nMark = static_cast<uint16_t>(steps);
    } else {
        // Too far to be found again: the block counts as holding copies from now on.
        m_nMark = 0;
        *mark = 1;
    }
    if (m_bOwned) *mark = 1;
}

std::ostream& operator<<(std::ostream& out, const CLayoutText& text) {
    return out << text.view();
}

void CPropWndBase::Copy(CPropWndBase* other) {
    if (!other || other == this || typeid(*other) != typeid(*this)) return;
    CPropWndBase::operator=(*other);
}

void CPropWndCtrl::Copy(CPropWndBase* other) {
    auto* from = dynamic_cast<CPropWndCtrl*>(other);
    if (!from || from == this || typeid(*other) != typeid(*this)) return;
    *this = *from;
}

CTRect<tagRECTI, int> CPropWndCtrl::GetContentRect() const {
    CTRect<tagRECTI, int> content(m_rcMargin.left, m_rcMargin.top, m_rect.Width() - m_rcMargin.right,
                                  m_rect.Height() - m_rcMargin.bottom);
    // A width of 100 with margins of 60 and 50 gives left 60 and right 50, so right becomes 60 and
    // the width 0.
    if (content.right < content.left) content.right = content.left;
    if (content.bottom < content.top) content.bottom = content.top;
    return content;
}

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
    // With caps of 10 and a centre of 20 a cell is 40 high: an image 80 high is vertical, one 79
    // high is not.
    return cell > 0 && std::fabs(size.height / static_cast<float>(cell)) >= 2.0f;
}

int C9TextureInfo::GetSheetLength(const plat::core::Size& size) const {
    if (IsVertical(size)) return static_cast<int>(size.height / static_cast<float>(GetCellHeight()));
    const int cell = GetCellWidth();
    if (cell <= 0) return 1;
    return static_cast<int>(size.width / static_cast<float>(cell));
}
