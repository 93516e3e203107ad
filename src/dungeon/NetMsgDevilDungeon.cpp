/*
 * Sends the devil dungeon's requests to the game connection and takes in its answers. AddMessage
 * ties each incoming code to a handler, and most of those handlers read nothing or drop what they
 * read. Just two answers have an effect: the start status goes to CUserAddInfo and the zone table
 * to CPropDevilDungeon, so the handler adds no state of its own. The install step also routes
 * these two from the chatting connection into the same methods with a null object, so neither may
 * rely on its object argument.
 */
#include "dungeon/NetMsgDevilDungeon.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "features/PropDevilDungeon.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "world/UserAddInfo.h"

namespace {
CNetMsgDevilDungeon s_handler;
} // namespace

CNetMsgDevilDungeon* CNetMsgDevilDungeon::GetInstance() {
    return &s_handler;
}

void CNetMsgDevilDungeon::AddMessage() {
    // 3025 and 3026 have no row because leaving and re-entering are only sent here. The table is
    // static, so it is built once and reused by later calls.
    static const CNetGameBase::HandlerRow<CNetMsgDevilDungeon> kTable[] = {
        {3024, &CNetMsgDevilDungeon::OnDevilDungeonIgnored},     {3027, &CNetMsgDevilDungeon::OnDevilDungeonIgnored},
        {3028, &CNetMsgDevilDungeon::OnDevilDungeonIgnored},     {3031, &CNetMsgDevilDungeon::OnDevilDungeonIgnored},
        {3033, &CNetMsgDevilDungeon::OnDevilDungeonIgnored},     {3034, &CNetMsgDevilDungeon::OnDevilDungeonIgnored},
        {3035, &CNetMsgDevilDungeon::OnDevilDungeonIgnored},     {3036, &CNetMsgDevilDungeon::OnDevilDungeonIgnored},
        {3037, &CNetMsgDevilDungeon::OnDevilDungeonIgnored},     {3029, &CNetMsgDevilDungeon::OnDevilDungeonClear},
        {3030, &CNetMsgDevilDungeon::OnDevilDungeonStartStatus}, {3032, &CNetMsgDevilDungeon::OnSlateLevelUp},
        {3038, &CNetMsgDevilDungeon::OnDevilDungeonPropInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgDevilDungeon::SendDevilDungeonList(int value) {
    SendRequest(GetNetManager(), 3027, value);
}

void CNetMsgDevilDungeon::SendDevilDungeonEnter(int first, int second) {
    SendRequest(GetNetManager(), 3024, first, second);
}

void CNetMsgDevilDungeon::SendDevilDungeonOut() {
    SendRequest(GetNetManager(), 3025);
}

void CNetMsgDevilDungeon::SendDevilDungeonReEnter() {
    SendRequest(GetNetManager(), 3026);
}

void CNetMsgDevilDungeon::SendDevilDungeonShopBuy(int entry) {
    SendRequest(GetNetManager(), 3031, entry);
}

bool CNetMsgDevilDungeon::SendSlateLevelUp(unsigned long slate, const std::vector<unsigned long>& materials) {
    return SendSlate(3032, slate, materials);
}

bool CNetMsgDevilDungeon::SendSlateSynthesis(unsigned long slate, const std::vector<unsigned long>& materials) {
    return SendSlate(3033, slate, materials);
}

// Shared body of the level-up and synthesis requests, which differ only in their code. Values are
// narrowed to 32 bits because unsigned long is 64 bits wide on some platforms; three materials
// give 4 + 1 + 12 = 17 body bytes.
bool CNetMsgDevilDungeon::SendSlate(unsigned short code, unsigned long slate,
                                    const std::vector<unsigned long>& materials) {
    // Checked before the packet is begun, so a refusal sends nothing. Without it, 256 materials
    // would be announced as 0 by the byte cast while 256 values followed. An empty list passes and
    // goes out with a count of 0.
    if (materials.size() > kMaxMaterials) {
        CLogText::LogMobile(plat::core::kInfo, "slate request %u refused: %zu materials, at most %zu", code,
                            materials.size(), kMaxMaterials);
        return false;
    }
    CNetRequest packet(GetNetManager(), code);
    PutRequestValues(packet, static_cast<uint32_t>(slate), static_cast<unsigned char>(materials.size()));
    for (unsigned long material : materials) PutRequestValues(packet, static_cast<uint32_t>(material));
    return packet.Send();
}

void CNetMsgDevilDungeon::OnDevilDungeonIgnored(CAr&, CObj2D*) {}

void CNetMsgDevilDungeon::OnDevilDungeonClear(CAr& ar, CObj2D*) {
    (void)ar.GetBool();
    (void)ar.GetByte();
    for (int i = 0; i < 4; ++i) (void)ar.GetInt();
}

// Reached from both connections; the later message simply overwrites the earlier status.
void CNetMsgDevilDungeon::OnDevilDungeonStartStatus(CAr& ar, CObj2D*) {
    const bool started = ar.GetBool();
    CUserAddInfo::GetInstance()->SetDevilDungeonStartStatus(started);
}

void CNetMsgDevilDungeon::OnSlateLevelUp(CAr& ar, CObj2D*) {
    (void)ar.GetByte();
}

// The table does its own reading from the archive, so the body's layout has to be kept in step
// there, not here.
void CNetMsgDevilDungeon::OnDevilDungeonPropInfo(CAr& ar, CObj2D*) {
    CPropDevilDungeon::GetInstance()->SerializeClient(ar);
}

// ---- Installed by the floor list.
void InstallNetMsgDevilDungeon() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgDevilDungeon>(350);
    // The chatting connection passes these on with no addressed object.
    SetChattingForwards({
        {3030, [](CAr& ar) { CNetMsgDevilDungeon::GetInstance()->OnDevilDungeonStartStatus(ar, nullptr); }},
        {3038, [](CAr& ar) { CNetMsgDevilDungeon::GetInstance()->OnDevilDungeonPropInfo(ar, nullptr); }},
    });
}
