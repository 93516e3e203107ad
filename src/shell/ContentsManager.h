#pragma once
#include <unordered_map>
#include <vector>

class CAr;
class CMover2D;
class CZone2D;

// A game mode with state of its own (siege, ...), which the world asks for by id when a zone loads.
// The base does nothing: it answers for every id that no content is registered under.
class CContents {
public:
    virtual ~CContents() = default;
    virtual void OnUpdate(float /*dt*/) {}
    virtual void Serialize(CMover2D* /*mover*/, CAr& /*ar*/) {}
    virtual void UpdateZone(CZone2D* /*zone*/, float /*dt*/) {}
};

// The content registry. Start-up registers every content once (RegisterAllContents); the registry does
// not own them.
class CContentsManager {
public:
    static constexpr int kSiegeContents = 12;

    virtual ~CContentsManager() = default;

    // Created on first use and registered with the teardown registry.
    static CContentsManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();
    static void RegisterAllContents();
    // A game mode's registration, run by RegisterAllContents in the order added; the composition root
    // adds the modes (the siege).
    using ContentsRegistrar = void (*)(CContentsManager& manager);
    static void AddContentsRegistrar(ContentsRegistrar registrar);

    // An id already registered keeps its content.
    void AddContents(int id, CContents* contents);
    // The registered content, or the shared empty one: never null.
    CContents* GetContents(int id);
    // OnUpdate of every registered content.
    void Update(float dt);

    static CContents m_emptyConents;

private:
    CContentsManager() = default;

    std::unordered_map<int, CContents*> m_mapContents{10};

    static CContentsManager* m_pInstance;
};
