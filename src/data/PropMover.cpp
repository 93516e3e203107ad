/*
 * Turns one fixed-size mover record into a PropMover, and tests movers by id against a kind and
 * rank rule.
 */
#include "data/PropMover.h"

#include "core/Ar.h"

IMPLEMENT_PROP_INSTANCE(CPropMover)

PropCtrl* CPropMover::ReadAt(CFileIO& file, int id) {
    std::vector<unsigned char> bytes;
    if (!ReadRecordBytes(file, id, kRecordSize, bytes)) return nullptr;
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ar.SetShortReadEnds(true);
    auto prop = std::make_unique<PropMover>();
    ReadPropHead(ar, prop.get());
    // The reads from here to nameRule follow the file layout, not the struct's member order, and
    // must consume exactly 58 bytes, or the control tail read after them starts at the wrong
    // offset.
    prop->attrValue9 = ar.GetInt();
    prop->attrValue44 = ar.GetInt();
    prop->attrValue45 = ar.GetInt();
    prop->level = ar.GetInt();
    prop->preemptiveStrike = ar.GetBool();
    prop->race = ar.GetByte();
    prop->creatureType = ar.GetByte();
    prop->moverExtra1 = ar.GetByte();
    prop->moverExtra2 = ar.GetByte();
    prop->raceSkillImmune = ar.GetByte();
    prop->attackSpeed = ar.GetInt();
    prop->moveSpeed = ar.GetInt();
    prop->hitSoundKind = ar.GetByte();
    prop->mapFlag = ar.GetByte();
    prop->cardFlag = ar.GetByte();
    prop->sex = ar.GetByte();
    prop->monsterRank = ar.GetByte();
    prop->itemIndex = ar.GetInt();
    prop->moverKind = ar.GetByte();
    prop->combatMode = ar.GetBool();
    prop->moverExtraFloat = ar.GetFloat();
    prop->partsModel = ar.GetBool();
    prop->heightMin = ar.GetInt();
    prop->heightMax = ar.GetInt();
    prop->nameRule = ar.GetInt();
    ReadPropCtrl(ar, prop.get());
    // Ownership passes to the caller as a raw pointer.
    return prop.release();
}

bool CPropMover::IsAgitCollisionMonster(int id) {
    // Ids of 0 or less, or past the table, answer false without a lookup.
    if (id <= 0 || id >= GetIdTableSize()) return false;
    const PropMover* prop = GetPropMover(id);
    return prop && (prop->moverKind == 5 || prop->moverKind == 6) && prop->monsterRank == 1;
}
