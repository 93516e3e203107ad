/*
 * Checks the runtime class records: lookup by name, creation and clearing through a record's
 * functions, and kind tests that walk from a record to its base. The test classes put CRTTI second
 * among their bases, so a CRTTI pointer differs from the object's start and each cast has to
 * adjust it. Two hand-made records add a name used twice and a record that is its own base.
 */
#include <gtest/gtest.h>

#include <new>

#include "core/Rtti.h"

namespace {

// Stands for the engine node that comes first in the real classes, so that the CRTTI part sits in the
// middle of the object.
struct CNodeLike {
    virtual ~CNodeLike() = default;
    int m_nTag = 7;
};

class CTestWnd : public CNodeLike, public CRTTI {
    RTTI_DECLARE(CTestWnd)
    static CRTTI* CreateObject() {
        CTestWnd* wnd = new (std::nothrow) CTestWnd;
        // A failed allocation leaves the earlier instance in place. The pointer does not own the
        // object, and ClearInstance resets it without deleting.
        if (wnd) m_pInstance = wnd;
        return wnd;
    }
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTestWnd* m_pInstance;
};
CTestWnd* CTestWnd::m_pInstance = nullptr;
RTTI_IMPLEMENT(CTestWnd, CRTTI, &CTestWnd::CreateObject, &CTestWnd::ClearInstance)

class CTestChildWnd : public CTestWnd {
    RTTI_DECLARE(CTestChildWnd)
    static CRTTI* CreateObject() { return new (std::nothrow) CTestChildWnd; }
};
RTTI_IMPLEMENT(CTestChildWnd, CTestWnd, &CTestChildWnd::CreateObject, nullptr)

class CTestSibling : public CNodeLike, public CRTTI {
    RTTI_DECLARE(CTestSibling)
    static CRTTI* CreateObject() { return new (std::nothrow) CTestSibling; }
};
RTTI_IMPLEMENT(CTestSibling, CRTTI, &CTestSibling::CreateObject, nullptr)

// A second record under a name already taken: the first one stays.
CRTTI* CreateNothing() {
    return nullptr;
}
// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): it keeps the base record's address alone
CRTTIRuntimeClass g_duplicate = {"CTestWnd", 8, 0xFFFF, &CreateNothing, nullptr, &CRTTI::classCRTTI, 0, 0};
// Objects in one source file are constructed in the order they are defined, so this has to stay
// below CTestWnd's RTTI_IMPLEMENT for its record to be the later one.
RTTICLASSINIT g_duplicateInit(&g_duplicate);

// A record that names itself as its base.
CRTTIRuntimeClass g_selfBased = {"CSelfBased", 4, 0xFFFF, nullptr, nullptr, &g_selfBased, 0, 0};

} // namespace

// The lookup of "CTestWnd" must give the class's own record although g_duplicate carries the same
// name. CRTTI's record is reached only as a base, never by name.
TEST(RuntimeClass, RecordsAreRegisteredByNameButTheRootIsNot) {
    EXPECT_EQ(CRTTIRuntimeClass::FromName("CTestWnd"), &CTestWnd::classCTestWnd);
    EXPECT_EQ(CRTTIRuntimeClass::FromName("CTestChildWnd"), &CTestChildWnd::classCTestChildWnd);
    EXPECT_EQ(CRTTIRuntimeClass::FromName("CRTTI"), nullptr);
    EXPECT_EQ(CRTTIRuntimeClass::CreateObject("CRTTI"), nullptr);
    EXPECT_EQ(CRTTIRuntimeClass::FromName("Missing"), nullptr);
    EXPECT_EQ(CRTTIRuntimeClass::FromName(nullptr), nullptr);
    EXPECT_EQ(CRTTIRuntimeClass::CreateObject("Missing"), nullptr);
    CRTTIRuntimeClass::ClearInstance("Missing");

    const CRTTIRuntimeClass& record = CTestChildWnd::classCTestChildWnd;
    EXPECT_STREQ(record.m_lpszClassName, "CTestChildWnd");
    EXPECT_EQ(record.m_nObjectSize, static_cast<int>(sizeof(CTestChildWnd)));
    EXPECT_EQ(record.m_wSchema, 0xFFFFu);
    EXPECT_EQ(record.m_pBaseClass, &CTestWnd::classCTestWnd);
    EXPECT_STREQ(CRTTI::classCRTTI.m_lpszClassName, "CRTTI");
    EXPECT_EQ(CRTTI::classCRTTI.m_nObjectSize, 4);
    EXPECT_EQ(CRTTI::classCRTTI.m_pBaseClass, nullptr);
}

TEST(RuntimeClass, CreateAndClearByName) {
    CRTTI* created = CRTTIRuntimeClass::CreateObject("CTestWnd");
    ASSERT_NE(created, nullptr);
    auto* wnd = static_cast<CTestWnd*>(created);
    // Compared as void pointers on purpose: comparing the typed pointers would convert one to the
    // other and find them equal.
    EXPECT_NE(static_cast<void*>(wnd), static_cast<void*>(created)); // the CRTTI part is not the start
    EXPECT_EQ(wnd->m_nTag, 7);
    EXPECT_EQ(CTestWnd::m_pInstance, wnd);
    EXPECT_EQ(created->GetRuntimeClass(), &CTestWnd::classCTestWnd);

    CRTTIRuntimeClass::ClearInstance("CTestWnd");
    EXPECT_EQ(CTestWnd::m_pInstance, nullptr);
    CRTTIRuntimeClass::ClearInstance("CTestSibling"); // no clear function: nothing happens
    // Clearing only forgot the instance, so the object is still alive and is freed here, through
    // the full type.
    delete wnd;
}

// Records are told apart by address, not by name, which is why g_duplicate does not match a
// CTestWnd. For the child the walk goes from its own record to CTestWnd's and then to CRTTI's.
TEST(RuntimeClass, KindOfAndDownCast) {
    CTestWnd wnd;
    CTestChildWnd child;
    CTestSibling sibling;
    struct Case {
        const char* name;
        CRTTI* object;
        const CRTTIRuntimeClass* record;
        bool kind;
    };
    const Case cases[] = {
        {"wnd is CRTTI", &wnd, &CRTTI::classCRTTI, true},
        {"child is CRTTI", &child, &CRTTI::classCRTTI, true},
        {"sibling is CRTTI", &sibling, &CRTTI::classCRTTI, true},
        {"child is wnd", &child, &CTestWnd::classCTestWnd, true},
        {"wnd is not child", &wnd, &CTestChildWnd::classCTestChildWnd, false},
        {"sibling is not wnd", &sibling, &CTestWnd::classCTestWnd, false},
        {"duplicate record is nobody's", &wnd, &g_duplicate, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.object->IsKindOf(c.record), c.kind);
        // A successful cast gives back the same CRTTI pointer, a failed one null. The const_cast
        // is there because RTTIDownCast takes a record that is not const.
        EXPECT_EQ(RTTIDownCast(const_cast<CRTTIRuntimeClass*>(c.record), c.object), c.kind ? c.object : nullptr);
    }
    EXPECT_EQ(RTTIDownCast(&CTestWnd::classCTestWnd, nullptr), nullptr);
    CRTTI plain;
    EXPECT_EQ(plain.GetRuntimeClass(), &CRTTI::classCRTTI);
}

// A walk that ended only at a null base would circle here forever, so a base equal to the record
// itself has to end it too. The record still counts as derived from itself.
TEST(RuntimeClass, SelfBasedRecordEndsTheWalk) {
    EXPECT_TRUE(g_selfBased.IsDerivedFrom(&g_selfBased));
    EXPECT_FALSE(g_selfBased.IsDerivedFrom(&CRTTI::classCRTTI));
    EXPECT_FALSE(g_selfBased.IsDerivedFrom(nullptr));
}
