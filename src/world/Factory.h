#pragma once

class CAIBase;
class CCtrl2D;
class CObj2D;
class CUser2D;
class CActiveSkill;
struct CVector3;

// Creates world objects from the class-type number of the server's object records, and AI objects
// from an AI kind. Holds no state.
class CFactory {
public:
    // A new object of the class the class type names, carrying that class type; null for a number
    // without a class (and, logged once per number, for a class this client does not have yet). Not in
    // a zone, id 0; the caller owns it until it adds it to a zone.
    static CObj2D* CreateObj(int classType);
    // Looks up the types of the model and creates nothing: always null.
    static CObj2D* CreateObj(const CVector3& position, int category, int index, int, int);
    // A new AI object bound to the owner, by the maker registered for its kind (2 the player AI, 7 the
    // pet AI); null for every other kind.
    static CAIBase* CreateAIInterface(int kind, CObj2D* owner);
    // Yields no control: null for every input.
    static CObj2D* SummonDOTControl(CUser2D* user, CCtrl2D* target, const CVector3& position, int index,
                                    CActiveSkill* skill);

    // The classes of the floors above the world: each registers its maker for its class type or AI kind
    // when its floor is installed (a new object, or null when it cannot be made).
    using ObjMaker = CObj2D* (*)();
    using AIMaker = CAIBase* (*)(CObj2D* owner);
    static void RegisterObjClass(int classType, ObjMaker make);
    static void RegisterAI(int kind, AIMaker make);
};
