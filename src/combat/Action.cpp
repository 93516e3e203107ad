/*
 * Builds and carries actions over the wire. Arguments are added through AddArg or AddPointArg, and
 * Serialize writes them or reads them back in the same order. Loading starts with Clear, so
 * whatever the object held before is gone, the from-server mark included; a caller that wants the
 * mark sets it after loading.
 */
#include "combat/Action.h"

#include "core/Ar.h"
#include "core/LogText.h"

bool CAction::AddArg(const CActionArg& arg) {
    if (GetArgCount() >= kMaxArgs) return false;
    m_vArgs.push_back(arg);
    return true;
}

// The height is dropped because only x and z travel. On a full list the point is not added.
void CAction::AddPointArg(const CVector3& point) {
    CActionArg arg;
    arg.nKind = CActionArg::kPoint;
    arg.vPoint = CVector3(point.x, 0, point.z);
    AddArg(arg);
}

void CAction::Clear() {
    m_nType = 0;
    m_nHitOrder = 0;
    m_vArgs.clear();
    m_bFromServer = false;
}

bool CAction::Serialize(CAr& ar) {
    // Only types 1 and 4 carry a hit order byte; the loading branch below repeats this test and
    // must stay in step with it.
    const bool ordered = [](int type) { return type == 1 || type == 4; }(m_nType);
    if (ar.IsStoring()) {
        ar.PutByte(static_cast<unsigned char>(m_nType));
        if (ordered) ar.PutByte(static_cast<unsigned char>(m_nHitOrder));
        ar.PutByte(static_cast<unsigned char>(m_vArgs.size()));
        for (const CActionArg& arg : m_vArgs) {
            ar.PutByte(static_cast<unsigned char>(arg.nKind));
            switch (arg.nKind) {
            case CActionArg::kObjectId:
            case CActionArg::kItemId: ar.PutUnsigned(arg.dwId); break;
            case CActionArg::kSkill:
            case CActionArg::kValue: ar.PutShort(static_cast<short>(arg.nValue)); break;
            case CActionArg::kPoint:
                // The cast cuts toward zero: 12.9 is sent as 12 and -3.7 as -3.
                ar.PutShort(static_cast<short>(arg.vPoint.x));
                ar.PutShort(static_cast<short>(arg.vPoint.z));
                break;
            default: break;
            }
        }
        return true;
    }
    Clear();
    m_nType = ar.GetByte();
    if (m_nType == 1 || m_nType == 4) m_nHitOrder = ar.GetByte();
    const unsigned count = ar.GetByte();
    // The smallest argument is its kind byte alone.
    if (count > kMaxArgs || count > ar.GetBytesLeft()) {
        CLogText::LogMobile(4, "action: %u arguments (at most %d, %llu bytes left): refused", count, kMaxArgs,
                            ar.GetBytesLeft());
        // The type and any hit order are already set here, while the argument list is still empty.
        ar.RefuseRest();
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        CActionArg arg;
        arg.nKind = ar.GetByte();
        switch (arg.nKind) {
        case CActionArg::kObjectId:
        case CActionArg::kItemId: arg.dwId = ar.GetUnsigned(); break;
        case CActionArg::kSkill:
        case CActionArg::kValue: arg.nValue = ar.GetShort(); break;
        case CActionArg::kPoint: {
            const float x = ar.GetShort();
            const float z = ar.GetShort();
            arg.vPoint = CVector3(x, 0, z);
            break;
        }
        default: break;
        }
        m_vArgs.push_back(arg);
    }
    // After a short read the arguments gathered so far stay in the list, so the result has to be
    // checked before they are used.
    return !ar.IsShortRead();
}
