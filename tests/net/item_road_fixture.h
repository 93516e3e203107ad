#pragma once
// The road of the net tests with the sample item table (support/ItemFixtures.h) loaded, as the item
// requests and the item uses need it.
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "net_road_fixture.h"
#include "support/ItemFixtures.h"

namespace nettest {

class ItemRoadTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        m_dir.write("configure/propitem.dat", umbtest::items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
    }
    void TearDown() override {
        CPropManager::DestroyInstance();
        NetRoadTest::TearDown();
    }
};

} // namespace nettest
