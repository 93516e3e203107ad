/*
 * Drives the object array through additions, removals, swaps and deletions and compares its slots
 * after each step. The first test edits one array throughout, so each expectation rests on the
 * edits before it. The second follows one object's reference count while slots are deleted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/Obj2D.h"
#include "world/ObjArray.h"

namespace {

std::vector<CObj2D*> Items(const CObjArray& array) {
    return std::vector<CObj2D*>(array.begin(), array.end());
}

} // namespace

TEST(ObjArray, RemovalKeepsTheOrderAndAbsentObjectsChangeNothing) {
    CObj2D a, b, c, d;
    a.SetCategory(1, 7, 0, 0);
    c.SetCategory(1, 7, 0, 0);
    CObjArray array;
    for (CObj2D* obj : {&a, &b, &c, &b, &d}) array.Add(obj);
    EXPECT_EQ(array.RemoveObj(&b), 1) << "the first of two";
    EXPECT_EQ(Items(array), (std::vector<CObj2D*>{&a, &c, &b, &d}));
    array.RemoveAt(0);
    EXPECT_EQ(Items(array), (std::vector<CObj2D*>{&c, &b, &d})) << "later slots shift down";
    CObj2D absent;
    EXPECT_EQ(array.RemoveObj(&absent), -1);
    array.SwapObj(&absent, &c);
    array.DelObj(&absent);
    EXPECT_EQ(Items(array), (std::vector<CObj2D*>{&c, &b, &d}));
    array.SwapObj(&c, &d);
    EXPECT_EQ(Items(array), (std::vector<CObj2D*>{&d, &b, &c}));
    // An int argument names a slot and the call returns its object, while the pointer form above
    // returns the index it removed, or -1.
    EXPECT_EQ(array.RemoveObj(1), &b);
    EXPECT_EQ(array.FindObj(1, 7), &c);
    EXPECT_EQ(array.FindObj(1, 8), nullptr);
    array.SetCount(4);
    EXPECT_EQ(Items(array), (std::vector<CObj2D*>{&d, &c, nullptr, nullptr}));
    EXPECT_EQ(array.GetAt(9), nullptr);
    array.AddCurObj(&a);
    EXPECT_EQ(array.GetSize(), 5);
    array.RemoveAll();
    EXPECT_EQ(array.GetCount(), 0);
}

TEST(ObjArray, DeletingDropsTheReferenceHandedOver) {
    CObj2D* obj = new CObj2D;
    // The extra reference keeps the object alive after the array drops its own, so the count can
    // still be read.
    obj->retain();
    CObjArray array;
    array.Add(obj);
    array.Add(nullptr);
    array.DeleteAt(0);
    EXPECT_EQ(array.GetCount(), 1);
    EXPECT_EQ(obj->getReferenceCount(), 1u) << "the array's reference is gone; the other stays";
    array.DelObj(0);
    EXPECT_EQ(array.GetCount(), 0) << "a null slot is erased as well";
    obj->release();
}
