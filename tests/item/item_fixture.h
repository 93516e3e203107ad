/*
 * Gives item tests a loaded prop table and two helpers, one turning a serializing callable into
 * bytes and one checking a container's id map.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/PropItem.h"
#include "data/data_fixture.h"
#include "item/Container.h"
#include "platform/core/clock.h"
#include "support/ItemFixtures.h"

namespace itemfix = umbtest::items;

class ItemTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Write("configure/propitem.dat", itemfix::BuildTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(items->Load());
    }

    // Writes an item through a form into bytes.
    template <class Form> static std::string Written(Form form) {
        // The form must take the archive by reference, or the bytes read back would miss what it
        // wrote.
        CAr ar;
        form(ar);
        return itemfix::Bytes(ar);
    }

    // The container's own reason is printed on failure.
    static void ExpectExact(CContainer& container) {
        std::string why;
        EXPECT_TRUE(container.IsIdMapExact(&why)) << why;
    }
};
