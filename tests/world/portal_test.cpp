#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/PropText.h"
#include "support/TableWriter.h"
#include "world/Factory.h"
#include "world/Portal.h"

namespace {

std::vector<unsigned char> Stored(CAr& ar) {
    return std::vector<unsigned char>(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
}

} // namespace

TEST(Portal, AroundAndClientRecordsRoundTrip) {
    std::unique_ptr<CObj2D> made(CFactory::CreateObj(21));
    auto* portal = dynamic_cast<CPortal*>(made.get());
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->GetClassType(), 21);
    EXPECT_TRUE(portal->GetPortalFlag());
    EXPECT_FALSE(portal->IsTouchIgnored());

    // The trigger controller's around record (the control's, then its active flag), then u8 byte and
    // the around flag.
    const std::vector<unsigned char> head = {1,  0, 9,  0, // category 1, index 9
                                             40, 0, 80, 0, // x 40, z 80
                                             0};           // no string id
    const std::vector<unsigned char> fromFrame = {0, 1, 0, // frame 0, playing, no AI
                                                  0, 0,    // no attributes, no trigger
                                                  1,       // the controller is active
                                                  7,       // the portal byte
                                                  1};      // touching it does nothing
    std::vector<unsigned char> bytes = head;
    bytes.insert(bytes.end(), fromFrame.begin(), fromFrame.end());
    bytes.push_back(0xEE); // the next record's first byte stays unread
    CAr in(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    portal->SerializeAround(in);
    EXPECT_EQ(in.GetOffset(), bytes.size() - 1);
    EXPECT_EQ(portal->GetIndex(), 9);
    EXPECT_EQ(portal->GetPosition(), CVector3(40, 0, 80));
    EXPECT_EQ(portal->GetPortalByte(), 7);
    EXPECT_TRUE(portal->IsTouchIgnored());
    // Storing writes the record from the frame on.
    CAr again;
    portal->SerializeAround(again);
    EXPECT_EQ(Stored(again), fromFrame);

    // Client record: the control's part is empty, then bool flag | str name | u8 byte.
    CAr client;
    client.PutBool(false);
    client.PutString("gate_key");
    client.PutByte(3);
    std::vector<unsigned char> clientBytes = Stored(client);
    CAr clientIn(clientBytes.data(), static_cast<unsigned>(clientBytes.size()), 1);
    portal->Serialize(clientIn);
    EXPECT_FALSE(clientIn.IsShortRead());
    EXPECT_EQ(clientIn.GetOffset(), clientBytes.size());
    EXPECT_FALSE(portal->GetPortalFlag());
    EXPECT_EQ(portal->GetPortalName(), "gate_key") << "a key without a text stays the name";
    EXPECT_EQ(portal->GetPortalByte(), 3);
}

TEST(Portal, TheNameRecordTakesTheQuestTellerText) {
    const std::string table = umbtest::BuildClientTextFile({{"portal_north", "North Gate"}, {"portal_empty", ""}});
    CAr tableAr(const_cast<char*>(table.data()), static_cast<unsigned>(table.size()), 1);
    CQuesttellerText::GetInstance()->Load(tableAr);
    struct Case {
        const char* key;
        const char* name;
    };
    for (const Case& c : {Case{"portal_north", "North Gate"}, Case{"portal_empty", "portal_empty"},
                          Case{"portal_unknown", "portal_unknown"}}) {
        SCOPED_TRACE(c.key);
        CAr out;
        out.PutString(c.key);
        std::vector<unsigned char> bytes = Stored(out);
        CAr in(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CPortal portal;
        EXPECT_EQ(portal.GetPortalName(), "") << "empty until its name record arrives";
        portal.SerializeAroundName(in, 0);
        EXPECT_EQ(portal.GetPortalName(), c.name);
        EXPECT_EQ(portal.GetName(0, false), "") << "the title, which nothing sets";
    }
    CAr storing;
    CPortal portal;
    portal.SerializeAroundName(storing, 0);
    EXPECT_EQ(storing.GetOffset(), 0u) << "storing writes nothing";
}
