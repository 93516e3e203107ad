/*
 * Mirrors the server's trait state, filled from a login block, from page records, or from single
 * changes that arrive as plain numbers. The login reader resets everything, takes the totals and
 * passes the rest of the archive to the page-record reader. The handlers for activation, level-up
 * and clearing name a page and change nothing unless it is the loaded one, so a page record has to
 * come first. A notice checker and a login reader, both installed at the end, connect this state
 * to the rest of the program.
 */
#include "growth/Characteristic.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "features/PropCharacteristic.h"
#include "maps/GameNoticeMng.h"
#include "world/LoginRecordBlocks.h"

CCharacteristic* CCharacteristic::m_pInstance = nullptr;

namespace {
// One key byte and one level byte, as the loop in PageInfo::SerializeClient reads them; the two
// must change together.
constexpr unsigned kElementBytes = 2;

void CheckBadge() {
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance())
        notices->CheckGameNotice(CCharacteristic::kNoticeType, false);
}

} // namespace

CharacteristicElement* PageInfo::GetElement(int key) {
    for (CharacteristicElement& element : m_vecElement)
        if (element.m_nKey == key) return &element;
    return nullptr;
}

const CharacteristicElement* PageInfo::GetElement(int key) const {
    return const_cast<PageInfo*>(this)->GetElement(key);
}

bool PageInfo::SerializeClient(CAr& ar, int page) {
    m_vecElement.clear();
    m_nPage = page;
    m_nUsePoint = ar.GetInt();
    const unsigned count = ar.GetWord();
    // Checked before the reserve and the loop, so a count is not acted on until its bytes are
    // known to be there. With 5 traits claimed and 8 bytes left, 10 > 8 refuses the page.
    if (static_cast<unsigned long long>(count) * kElementBytes > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "traits: page %d claims %u traits in %llu bytes: refused", page, count,
                            ar.GetBytesLeft());
        ar.RefuseRest();
        return false;
    }
    m_vecElement.reserve(count);
    for (unsigned n = 0; n < count; ++n) {
        const int key = ar.GetByte();
        const int level = ar.GetByte();
        m_vecElement.emplace_back(key, level);
    }
    return true;
}

IMPLEMENT_SINGLETON(CCharacteristic)

int CCharacteristic::Init() {
    m_nTotalLevelUpPoint = 0;
    m_nApplyPage = 0;
    m_nOpenPageNum = 0;
    m_PageInfo.ClearPage();
    return 1;
}

bool CCharacteristic::SerializeClient(CAr& ar) {
    Init();
    m_nTotalLevelUpPoint = ar.GetInt();
    m_nApplyPage = ar.GetByte();
    m_nOpenPageNum = ar.GetByte();
    return OnCharacteristicInfo(ar);
}

bool CCharacteristic::OnCharacteristicInfo(CAr& ar) {
    m_PageInfo.ClearPage();
    const int page = ar.GetByte();
    // Page 0 has no body: the page stays cleared and the read counts as a success.
    if (page == 0) return true;
    return m_PageInfo.SerializeClient(ar, page);
}

void CCharacteristic::OnCharacteristicPageClear(int page) {
    // 0 is also m_nPage's value while nothing is loaded, so it is turned away before the
    // comparison could match it.
    if (page == 0 || page != m_PageInfo.m_nPage) return;
    m_PageInfo.m_vecElement.clear();
    m_PageInfo.m_nUsePoint = 0;
}

void CCharacteristic::OnCharacteristicChangeTotalPoint(int total) {
    m_nTotalLevelUpPoint = total;
    CheckBadge();
}

void CCharacteristic::OnCharacteristicActivationOpen(int page, int key, int usedPoints) {
    if (page != m_PageInfo.m_nPage) return;
    m_PageInfo.m_nUsePoint = usedPoints;
    // A repeated activation keeps the held element and its level. A second element with the same
    // key would stay hidden, since GetElement returns the first match.
    if (!m_PageInfo.GetElement(key)) m_PageInfo.m_vecElement.emplace_back(key, 0);
}

void CCharacteristic::OnCharacteristicLevelup(int page, int key, int level, int usedPoints) {
    if (page != m_PageInfo.m_nPage) return;
    m_PageInfo.m_nUsePoint = usedPoints;
    if (CharacteristicElement* element = m_PageInfo.GetElement(key)) element->m_nLevel = level;
}

const PropCharacteristic* CCharacteristic::GetElementProp(int key) const {
    const CharacteristicElement* element = m_PageInfo.GetElement(key);
    const CPropCharacteristic* table = CPropCharacteristic::GetInstance();
    if (!element || !table) return nullptr;
    // The level selects the record along with the key, so a trait just activated is looked up at
    // level 0.
    return table->GetPropCharacteristic(key, element->m_nLevel);
}

// ---- Installed by the floor list.
void InstallCharacteristic() {
    // The badge of unspent trait points.
    CGameNoticeMng::SetChecker(CCharacteristic::kNoticeType, [](bool) {
        // Reads the pointer directly, so asking about the badge does not create the instance. A
        // total of 10 with 7 used leaves 3 and answers true; 0 or less answers false.
        const CCharacteristic* traits = CCharacteristic::m_pInstance;
        return traits && traits->GetNotUseLevelUpPoint() > 0;
    });
    SetLoginBlockReader(ELoginBlock::kCharacteristics, [](CAr& ar) {
        return CCharacteristic::GetInstance()->SerializeClient(ar) && !ar.IsShortRead();
    });
}
