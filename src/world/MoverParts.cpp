// How a part-drawn mover is dressed: its equipment parts, mantle and weapon aura as sprite layers over
// the body, and the avatar or transform sheet in place of the body's own.
#include <cmath>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/Project.h"
#include "data/PropMover.h"
#include "item/Item.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "ui/FactoryControl.h"
#include "ui/NodeHelper.h"
#include "ui/PropWnd.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/WorldEffects.h"

namespace {

// Draws a mover's equipment as sprite layers that follow the body's animation, and can swap the
// body's own sheet for one held in the same map. RenderEquip drives the layers: the helpers look
// up a pack by row, riding and motion, load it when its entry is empty, and let ShowLayerFrame
// pick the frame that matches the body. The packs live in PartsMap and are counted references, so
// its entries are changed through Keep and Drop. The ApplyTexture overrides read those same
// entries, which means a sheet put there by an equipment row or by a transformation reaches the
// body on its next draw.
constexpr int kAuraTag = 60;
constexpr int kDeadStayTag = 19;
// The mantle's two layers enclose the equipment layers, which sit at slot + 9: slot 2 at 11, slot
// 12 at 21, slot 13 at 22 and slot 15 at 24, between 8 and 30. SpriteRenderInRenderMantle also
// tells its two layers apart by this value.
constexpr int kMantleBehindZ = 8;
constexpr int kMantleFrontZ = 30;
constexpr int kWeaponSlot = 15;
constexpr int kAvatarSlot = 4;
constexpr int kMantleSlot = 11;
constexpr unsigned kDefaultMantleColor = 0xFF44F9FD;

// The mover's render row of an equipment slot.
int RowOf(int slot) {
    return CMover2D::GetEquipToRenderable(slot);
}

// The item in an equipment slot, or null for an empty slot.
CItem* EquippedAt(CMover2D* mover, int slot) {
    CBag* equipment = mover->GetEquipment();
    CItem* item = equipment ? equipment->GetItemAt(slot) : nullptr;
    // An item that is empty or has index 0 counts as no item, so callers need just a null test.
    return item && !item->IsEmpty() && item->GetIndex() != 0 ? item : nullptr;
}

void Tint(plat::scene::Sprite* sprite, unsigned colour) {
    // The colour is read as 0xRRGGBB and the top byte is ignored: 0xFF8000 gives 255, 128, 0.
    sprite->setColor(plat::core::Color3B((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
}

// The layer frame that goes with the body's frame when the two packs differ in frame count.
int LayerFrame(float bodyFrame, int layerCount, int bodyCount) {
    // Without a body frame count there is no ratio to scale by; -1 tells ShowLayerFrame that no
    // frame fits.
    if (bodyCount <= 0) return -1;
    const double ratio = static_cast<double>(layerCount) / bodyCount;
    // The body's frame is cut to a whole number before scaling, so the layer changes in step with
    // the body. Frame 7.8 of 12 on a layer of 6 gives 7 * 0.5 = 3.5, hence frame 3.
    return static_cast<int>(std::trunc(std::trunc(bodyFrame) * ratio));
}

} // namespace

// Puts a pack in an entry and takes over the counting: the entry holds one reference to its pack.
// Storing the same pack again changes nothing, so the count can't creep up when this runs on each
// draw. Passing null empties the entry.
void PartsMap::Keep(CSprPack*& slot, CSprPack* pack) {
    if (slot == pack) return;
    if (pack) pack->retain();
    if (slot) slot->release();
    slot = pack;
}

void PartsMap::Drop(CSprPack** packs, int count) {
    for (int i = 0; i < count; ++i) Keep(packs[i], nullptr);
}

bool CMover2D::IsPartsDrawn() const {
    const PropMover* prop = GetPropMover(true);
    return prop && prop->partsModel;
}

CSprPack* CMover2D::LoadParts(const std::string& name, bool byThread) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models || name.empty()) return nullptr;
    // The active object's parts take the direct loader unless the caller asks for the threaded
    // one; other movers use the threaded one regardless.
    if (byThread || !IsActiveObj()) return models->LoadSprPackWithFileNameByThread(name, false, false);
    return models->LoadSprPackWithFileName(name, false, false);
}

void CMover2D::ClearPartsMap() {
    if (!m_pPartsMap) return;
    m_pPartsMap->DropAll();
    WorldEffects().RemoveModelNodes(this);
}

// Forgets what is worn and releases the packs, but leaves the layer nodes in place for reuse. The
// remembered items and guild flag are zeroed with the packs, so the next draw loads for whatever
// is worn then.
void PartsMap::DropAll() {
    PartsMap& map = *this;
    for (unsigned short& item : map.m_anRowItem) item = 0;
    PartsMap::Drop(map.m_apRowPack, PartsMap::kRows * PartsMap::kRowPacks);
    PartsMap::Drop(map.m_apMantlePack, 2 * PartsMap::kRowPacks);
    PartsMap::Drop(map.m_apSlot4Pack, PartsMap::kSlot4Packs);
    PartsMap::Drop(map.m_apAuraPack, PartsMap::kMotions);
    map.m_nAuraItem = 0;
    map.m_nMantleGuild = 0;
}

void CMover2D::RenderEquip(const CPoint2& point) {
    if (!IsPartsDrawn() || !m_pPartsMap) return;
    const int motion = GetBaseMotion();
    const std::string name = GetBaseMotionString(motion);
    const int sex = GetSex();
    const bool riding = IsRiding();
    // Slot 4 is the avatar's row: its sheet replaces the body (ApplyTexture), it is no layer of its own.
    for (int slot : {2, 12, 13, kWeaponSlot})
        SpriteRenderInRenderEquip(point, slot, motion, sex, riding, EquippedAt(this, slot), name);
    if (EquippedAt(this, kMantleSlot)) {
        SpriteRenderInRenderMantle(point, kMantleBehindZ, motion, sex != 0, riding, "_b.bin");
        SpriteRenderInRenderMantle(point, kMantleFrontZ, motion, sex != 0, riding, "_f.bin");
    } else {
        // Only the nodes are hidden; the mantle's packs stay loaded for when one is worn again.
        for (CShaderSpriteColor* layer : m_pPartsMap->m_apMantleNode)
            if (layer) layer->setVisible(false);
    }
    RenderItemAura(point, kWeaponSlot, motion, sex, EquippedAt(this, kWeaponSlot), name);
}

void CMover2D::RenderItemAura(const CPoint2&, int, int motion, int sex, CItem* item, const std::string& motionName) {
    if (!m_pPartsMap) return;
    PartsMap& map = *m_pPartsMap;
    plat::scene::Sprite*& aura = map.m_pAuraNode;
    const CShaderSpriteColor* body = GetNodeSprite();
    if (!item || motion == -1 || !body || !body->isVisible() || IsTransForm(true) || !item->IsSfxAura()) {
        if (aura) aura->setVisible(false);
        return;
    }
    // The entries belong to one item, so another weapon must empty them before the look-up below,
    // or the old aura would be found and kept.
    if (item->GetId() != map.m_nAuraItem) PartsMap::Drop(map.m_apAuraPack, PartsMap::kMotions);
    // Aura packs are indexed from motion 10: motion 10 is entry 0, and motion 9 gives -1, which
    // hides the aura.
    const int entry = motion - 10;
    if (entry < 0 || entry >= PartsMap::kMotions) {
        if (aura) aura->setVisible(false);
        return;
    }
    if (!map.m_apAuraPack[entry]) {
        // A load that yields null leaves the entry empty, so it is asked for again on the next
        // draw.
        PartsMap::Keep(map.m_apAuraPack[entry],
                       LoadParts(item->GetSfxAuraFileName(sex != 0, motionName.c_str()), true));
        map.m_nAuraItem = static_cast<unsigned short>(item->GetId());
    }
    if (!aura) {
        aura = plat::scene::Sprite::create();
        if (!aura) return;
        addChild(aura, kAuraTag, kAuraTag);
    }
    CSprPack* pack = map.m_apAuraPack[entry];
    // Unlike the equipment layers, the aura uses the body's frame number unscaled, so a frame past
    // the end of its pack hides it.
    const int frame = static_cast<int>(m_animation.GetFrame());
    if (!pack || !pack->IsLoadedTexture() || frame >= pack->GetFrameCount()) {
        aura->setVisible(false);
        return;
    }
    if (motion == MTI_DIE && m_animation.GetStatus()) {
        auto* deadStay = static_cast<CAniSpritePack*>(aura->getChildByTag(kDeadStayTag));
        if (!deadStay) {
            deadStay = CFactoryControl::MakeAniSpritePack(
                MakePathWithDir(PrefixPath::sprite, item->GetSfxAuraDeadStayFileName(sex != 0), true), 0.1f, true, true,
                true);
            if (deadStay) {
                // The dead-stay sprite is itself hidden and serves as a source: on later draws its
                // current frame is copied onto the aura sprite. It hangs under the aura node with
                // a tag so that it is made once and RemoveDeadEff can find it.
                deadStay->setVisible(false);
                aura->addChild(deadStay, 0, kDeadStayTag);
                deadStay->SetSection(m_animation.GetSection());
            }
        } else if (CSprite* current = deadStay->GetSprite()) {
            ApplyTextureWithSprPack(aura, deadStay->GetSpritePack(), current, 1.0f);
        }
    } else if (CSprite* current = pack->GetCheckAt(frame)) {
        ApplyTextureWithSprPack(aura, pack, current, 1.0f);
    }
    aura->setVisible(true);
    // The enhance colour decides whether the aura shows: with the top byte masked off, 0xFF000000
    // becomes 0 and the aura is hidden again.
    const unsigned colour = item->GetEnhanceColor() & 0xFFFFFF;
    if (colour != 0)
        Tint(aura, colour);
    else
        aura->setVisible(false);
}

// Draws one slot's part and keeps its row of the map up to date. The row remembers the item its
// packs belong to; an item with another index drops the packs of every motion in the row, and the
// pack for the current motion is then loaded on demand.
void CMover2D::SpriteRenderInRenderEquip(const CPoint2&, int slot, int motion, int sex, bool riding, CItem* item,
                                         const std::string& motionName) {
    if (!m_pPartsMap) return;
    const int row = RowOf(slot);
    if (row < 0) return;
    PartsMap& map = *m_pPartsMap;
    CShaderSpriteColor*& layer = map.m_apRowNode[row];
    auto clearRow = [&] {
        map.m_anRowItem[row] = 0;
        PartsMap::Drop(map.m_apRowPack + row * PartsMap::kRowPacks, PartsMap::kRowPacks);
        if (slot == kAvatarSlot) PartsMap::Drop(map.m_apSlot4Pack, PartsMap::kSlot4Packs);
    };
    // A class-2 mover wearing something in slot 13 shows no slot-12 part.
    if (slot == 12 && GetClass() == 2 && EquippedAt(this, 13)) {
        if (layer) {
            // The pointer must be cleared with the node, as the map would otherwise keep a removed
            // sprite. The row's packs are kept, so the part returns without a load once slot 13 is
            // empty.
            layer->removeFromParent();
            layer = nullptr;
        }
        return;
    }
    if (!item) {
        // The remembered item is tested first so that an empty slot releases its packs once and
        // not on each draw.
        if (map.m_anRowItem[row] != 0) clearRow();
        if (layer) layer->setVisible(false);
        return;
    }
    const int entry = PartsMap::Entry(row, riding, motion);
    CSprPack* pack = nullptr;
    if (motion != -1 && entry >= 0) {
        // This must come before the entry is tested, or a pack of the previous item would pass as
        // the new one's.
        if (map.m_anRowItem[row] != item->GetIndex()) clearRow();
        if (!map.m_apRowPack[entry]) {
            std::string name;
            if (slot == kAvatarSlot) {
                name = GetAvatarPartsFileName(motion);
            } else {
                std::string label = motionName;
                // The weapon's file is named by the base motion string handed in; other slots take
                // the ride string plus "_ride", or the catalogue's label of this mover's motion.
                if (slot != kWeaponSlot) {
                    CModelManager2D* models = CModelManager2D::GetInstance();
                    label = riding ? GetRideBaseMotionString(motion) + "_ride"
                                   : (models ? models->GetLabelName(GetCategory(), GetIndex(), motion) : std::string());
                }
                name = item->GetPartsFileName(sex != 0, label.c_str());
            }
            PartsMap::Keep(map.m_apRowPack[entry], LoadParts(name, false));
        }
        map.m_anRowItem[row] = static_cast<unsigned short>(item->GetIndex());
        pack = map.m_apRowPack[entry];
    }
    // With motion -1 or no valid entry the pack is null here, and the call just hides the layer.
    CSprite* part = ShowLayerFrame(layer, pack, slot + 9);
    if (!part) return;
    CModelManager2D* models = CModelManager2D::GetInstance();
    ApplyTextureWithSprPack(layer, pack, part, models ? models->GetScale(4, item->GetIndex(), 0) : 1.0f);
    const unsigned colour = item->GetColor();
    // The layer outlives a change of item, so an item without a colour must reset it to white or
    // the last tint would remain.
    if (colour != 0)
        layer->setColor(_32ColorToColor3B(colour));
    else
        layer->setColor(plat::core::Color3B(255, 255, 255));
}

// Makes the layer on first use, storing it through the reference into the map, and returns the
// frame to draw. A pack that is null or has no texture yet hides the layer. A frame the pack lacks
// returns null too, but then the layer's visibility is left as it was.
CSprite* CMover2D::ShowLayerFrame(CShaderSpriteColor*& layer, CSprPack* pack, int zOrder) {
    if (!pack || !pack->GetTexture()) {
        if (layer) layer->setVisible(false);
        return nullptr;
    }
    if (!layer) {
        layer = CShaderSpriteColor::createSpriteWithTexture(pack->GetTexture(), 0);
        if (!layer) return nullptr;
        addChild(layer, zOrder, zOrder);
    }
    const int frame =
        LayerFrame(m_animation.GetFrame(), pack->GetFrameCount(), m_pSprPack ? m_pSprPack->GetFrameCount() : 0);
    CSprite* part = frame >= 0 ? pack->GetCheckAt(frame) : nullptr;
    if (part) layer->setVisible(true);
    return part;
}

void CMover2D::SpriteRenderInRenderMantle(const CPoint2&, int zOrder, int motion, bool female, bool riding,
                                          const std::string& suffix) {
    if (!m_pPartsMap) return;
    PartsMap& map = *m_pPartsMap;
    const int layerIndex = zOrder == kMantleBehindZ ? 0 : 1;
    const CUser2D* player = IsPlayer() ? static_cast<const CUser2D*>(this) : nullptr;
    const int guildFlag = player && player->GetGuildId() != 0 && player->GetSiegeType() == 1 ? 1 : 0;
    // The guild flag is part of the file name, so a change makes the packs of both layers stale.
    // Both are dropped at once because the flag is stored here, and the second layer's call in the
    // same draw will see no change.
    if (guildFlag != map.m_nMantleGuild) {
        map.m_nMantleGuild = static_cast<unsigned short>(guildFlag);
        PartsMap::Drop(map.m_apMantlePack, 2 * PartsMap::kRowPacks);
    }
    // The layer index stands in for the row: the behind layer's packs fill the first half of the
    // array and the front layer's the second.
    const int entry = PartsMap::Entry(layerIndex, riding, motion);
    if (entry < 0) return;
    if (!map.m_apMantlePack[entry]) {
        CModelManager2D* models = CModelManager2D::GetInstance();
        const std::string motionName = riding ? GetRideBaseMotionString(motion)
                                              : (models ? models->GetLabelName(GetCategory(), GetIndex(), motion) : "");
        std::string name = CModelManager2D::GetClocloakLabelName(female, motionName, guildFlag);
        // The order of the endings matters: "_ride" goes before the suffix, so the name ends in
        // "_ride_b.bin" or "_ride_f.bin".
        if (riding) name += "_ride";
        name += suffix;
        // The cloak label starts with the parts folder under the sprite folder.
        PartsMap::Keep(map.m_apMantlePack[entry], LoadParts(name, true));
    }
    unsigned colour = 0;
    if (CItem* mantle = EquippedAt(this, kMantleSlot)) {
        colour = mantle->GetColor();
    } else if (player) {
        // A player without a mantle item takes the guild's mantle colour, or the default when the
        // table gives 0.
        colour = prj.GetPropMantleColor(player->GetGuildMantleColor());
        if (colour == 0) colour = kDefaultMantleColor;
    }
    CSprPack* pack = map.m_apMantlePack[entry];
    CShaderSpriteColor*& layer = map.m_apMantleNode[layerIndex];
    CSprite* part = ShowLayerFrame(layer, pack, zOrder);
    if (!part) return;
    ApplyTextureWithSprPack(layer, pack, part, 1.0f);
    if (colour != 0) layer->setColor(_32ColorToColor3B(colour));
}

// Diverts the body's own sprite, and no other, to the sheet held in the parts map. A transformed
// player that isn't morphed, or a battle match character, reads the slot 4 row that
// RenderTransForm fills; the rest read slot 2's. Until that entry holds a pack with frames, the
// mover's own sheet is drawn.
void CMover2D::ApplyTexture(CShaderSprite* sprite, CSprPack* pack, CSprite* frame, float scale) {
    if (sprite && sprite == GetNodeSprite() && m_pPartsMap && IsPartsDrawn()) {
        const bool avatarRow = (IsPlayer() && IsTransForm(false) && !IsMorph()) || IsBattleMatchChar();
        const int entry = PartsMap::Entry(RowOf(avatarRow ? kAvatarSlot : 2), IsRiding(), GetBaseMotion());
        CSprPack* rowPack = entry >= 0 ? m_pPartsMap->m_apRowPack[entry] : nullptr;
        if (rowPack && rowPack->GetFrameCount() > 0) {
            ApplyTextureForTransForm(sprite, pack, frame, scale, rowPack);
            return;
        }
    }
    CCtrl2D::ApplyTexture(sprite, pack, frame, scale);
}

void CMover2D::ApplyTexture(plat::scene::Sprite* sprite, CSprPack* pack, CSprite* frame, float scale) {
    if (sprite && sprite == static_cast<plat::scene::Sprite*>(GetNodeSprite()) && m_pPartsMap && IsPartsDrawn()) {
        const bool avatarRow = IsPersona() || IsBattleMatchChar();
        const int entry = PartsMap::Entry(RowOf(avatarRow ? kAvatarSlot : 2), IsRiding(), GetBaseMotion());
        CSprPack* rowPack = entry >= 0 ? m_pPartsMap->m_apRowPack[entry] : nullptr;
        // The row's sheet is on the body already.
        if (rowPack && rowPack->IsLoadedTexture()) return;
    }
    CCtrl2D::ApplyTexture(sprite, pack, frame, scale);
}

void CMover2D::ApplyTextureForTransForm(CShaderSprite* sprite, CSprPack* own, CSprite*, float scale,
                                        CSprPack* transform) {
    if (!transform || transform->GetFrameCount() == 0) return;
    int index = static_cast<int>(m_animation.GetFrame());
    const int ownCount = own ? own->GetFrameCount() : 0;
    // The frame is scaled when the two packs differ in length: frame 5 of 8 on a sheet of 12 gives
    // 5 * 12 / 8 = 7.5, hence frame 7.
    if (ownCount > 0 && ownCount != transform->GetFrameCount())
        index = static_cast<int>(static_cast<double>(index) * transform->GetFrameCount() / ownCount);
    // The base class is named outright: going through this class's ApplyTexture would find the
    // same row pack and come straight back here without end.
    if (CSprite* frame = transform->GetCheckAt(index)) CObj2D::ApplyTexture(sprite, transform, frame, scale);
}
