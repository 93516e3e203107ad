#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/RecordBlocks.h"
#include "data/PropBase.h"

class CSprPack;
class CSprite;

// One node of the model catalogue's tree type -> model -> motion: a type's models or a model's
// motions sit in numbered slots. The slot count is what the file declares (at most kMaxSlots); only
// the slots a record filled hold a label, so a large declared count costs nothing.
class CSpriteLabel {
public:
    static constexpr int kMaxSlots = 65536;
    // The text of an id the text table lacks.
    static const std::string emptyText;

    CSpriteLabel() = default;
    // A label's children list takes its room from `children` (the heap when null).
    explicit CSpriteLabel(std::pmr::memory_resource* children) : m_vecChildren(Room(children)) {}
    CSpriteLabel(std::string name, unsigned short objType, std::pmr::memory_resource* children = nullptr)
        : m_strName(std::move(name)), m_wObjType(objType), m_vecChildren(Room(children)) {}
    CSpriteLabel(const CSpriteLabel&) = delete;
    CSpriteLabel& operator=(const CSpriteLabel&) = delete;

    const std::string& GetName() const { return m_strName; }

    // Declares the number of slots (cut to 0..kMaxSlots); labels in slots past it are dropped.
    void SetSlotCount(long long count);
    int GetSlotCount() const { return m_nSlotCount; }
    // The owner of a label in a slot: it deletes a label made with new; a label the catalogue built in
    // its own blocks (a catalogue read makes thousands) goes with the blocks instead.
    struct Release {
        bool heap = true;
        void operator()(CSpriteLabel* label) const {
            if (heap) delete label;
        }
    };
    using Owned = std::unique_ptr<CSpriteLabel, Release>;

    // The label in a slot; null for an empty slot or an index outside the slots.
    CSpriteLabel* GetChild(int index) const;
    // Puts a label in a slot, replacing the one there. False (the label is dropped) for an index
    // outside the slots.
    bool SetChild(int index, std::unique_ptr<CSpriteLabel> label) { return SetChild(index, Owned(label.release())); }
    bool SetChild(int index, Owned label);
    bool SetChild(int index, std::nullptr_t) { return SetChild(index, Owned()); }
    // The filled slots in index order: (index, label) pairs, sorted by index. A catalogue of thousands
    // of labels is read in index order, so a placement is mostly an append.
    using Children = std::pmr::vector<std::pair<int, Owned>>;
    const Children& GetChildren() const { return m_vecChildren; }
    // Room for n children, so that a reader placing them one by one allocates once.
    void ReserveChildren(size_t n) { m_vecChildren.reserve(n); }

    std::string m_strName;
    unsigned short m_wObjType = 0; // 1 control, 3 effect, 4 item, 5 mover; a motion carries its model's
    bool m_bFullName = false;      // the name is a whole file name: no type prefix
    bool m_bHeightPercent = false; // the height offset is a percentage of the target's height
    bool m_bEnvEffect = false;     // motions only: the effect follows the day and night lighting
    short m_nHeightOffset = 0;
    unsigned m_dwColor = 0; // 0xRRGGBB, 0 for no tint
    float m_fScale = 1.0f;
    unsigned short m_wSoundId = 0;

private:
    static std::pmr::memory_resource* Room(std::pmr::memory_resource* children) {
        return children ? children : std::pmr::new_delete_resource();
    }

    int m_nSlotCount = 0;
    Children m_vecChildren{std::pmr::new_delete_resource()};
};

// The four 16-bit fields of a 64-bit model id: type and index unsigned, parts and tag signed (so
// 0xFFFF reads as -1, the "none" of both).
struct ModelIdStruct {
    int nType = 0;
    int nIndex = 0;
    int nParts = -1;
    int nTag = -1;
};

// The catalogue of every drawable 2D model (configure/sprite.dat): per model type its models, per
// model its motions, each with a name, scale, colour tint, sound and effect placement. From it come the
// file names of the sprite packs (and of the studio scenes and skeletons) that draw a model in a motion,
// and it loads and caches those packs.
//
// Model types the client uses: 3 effects, 4 items, 5 movers (whose window pictures are motion 10).
//
// Load runs on the data-loading thread before any lookup; everything else on the main thread.
class CModelManager2D : public CPropBase {
    DECLARE_PROP_INSTANCE(CModelManager2D)
public:
    CModelManager2D() = default;
    ~CModelManager2D() override;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    // Drops the labels and the texts (the pack cache stays).
    void Clear() override;
    int GetRecordCount() const override;
    void ReadText(CAr& ar);
    // The text of an id; "" when the table lacks it.
    std::string GetTextAt(int id) const;
    // Deletes every label, then releases every cached pack (the texts stay).
    void Free();
    void Update() {}

    // ---- names -------------------------------------------------------------------------------------
    // parts >= 0 and tag >= 0: the last 5 characters become "%02d_%02d" of parts and tag; parts >= 0
    // alone: the last 2 become "%02d" of parts; parts < 0: unchanged. A name too short to lose the
    // characters keeps them and still gets the suffix.
    static std::string ModifyNameByTag(const std::string& name, int parts, int tag);
    // The pack's name without ".bin": the type's name, the (tag-substituted) model name and the
    // motion's name joined by "_", each list of files cut at its first ","; a full-name label stands
    // alone. Motion <= 0, and a motion past the model's slots, name the model itself. "" when a label
    // on the way is missing.
    std::string GetFullName(int type, int index, int motion, int parts, int tag) const;
    // The same choice without tag substitution and without the cut at ",".
    std::string GetSourceName(int type, int index, int motion) const;
    // GetFullName + ".bin": the sprite pack's name and its key in the pack cache; "" for no name.
    std::string MakeString(int type, int index, int motion, int parts, int tag) const;

    // ---- lookups (missing entries give null, "", 0 or -1 as stated) ----------------------------------
    CSpriteLabel* GetTypeLabel(int type) const;
    // The filled type slots in index order.
    const CSpriteLabel::Children& GetTypeLabels() const { return m_types.GetChildren(); }
    CSpriteLabel* GetLabel(int type, int index) const;
    std::string GetLabelName(int type, int index) const;
    std::string GetLabelName(int type, int index, int motion) const;
    // Motion 0: the model; a motion inside the model's slots: that motion (or null); else null.
    CSpriteLabel* GetLabelWithMotion(int type, int index, int motion) const;
    // A motion above 0 selects the motion label, else the model label; 0 without the label.
    unsigned GetColor(int type, int index, int motion) const;
    float GetScale(int type, int index, int motion) const;
    int GetTypeAt(int type) const;
    int GetTypeAt(int type, int index) const;
    int GetTypeCheckAt(int type) const;
    int GetTypeCheckAt(int type, int index) const;
    // The number of model slots of a type.
    int GetObjectSize(int type) const;
    bool IsSpritePack(int type, int index, int motion) const;
    static std::string GetClocloakLabelName(bool female, const std::string& suffix, int variant);
    // Places a type label (the table owns it), declaring type slots up to its index when needed.
    void SetTypeLabel(int type, std::unique_ptr<CSpriteLabel> label);

    static ModelIdStruct MakeModelIdStruct(uint64_t id);

    // ---- sprite packs --------------------------------------------------------------------------------
    // The pack of a model in a motion, loaded once (sheet decoded here, or on the sprite thread) and
    // kept in the cache under its MakeString name. Studio scenes (".csb") and skeletons (".json") get
    // a copy of the generic pack "format.bin" with its first frame from their ".info" file. Null when
    // the model has no name, the name is not a safe path, or the file is missing.
    CSprPack* LoadSprPack(int type, int index, int motion, int parts, int tag);
    CSprPack* LoadSprPackByThread(int type, int index, int motion, int parts, int tag);
    // A pack by file name through the same cache (key: the name as given); under the sprite folder,
    // or under the resource root with `fullPath`.
    CSprPack* LoadSprPackWithFileName(const std::string& name, bool fullPath, bool rgba4444);
    CSprPack* LoadSprPackWithFileNameByThread(const std::string& name, bool fullPath, bool rgba4444);
    // The cached pack; never loads.
    CSprPack* LookupSprPack(int type, int index, int motion, int parts, int tag) const;
    CSprPack* GetSprPack(int type, int index, int motion, int parts, int tag) const {
        return LookupSprPack(type, index, motion, parts, tag);
    }
    // A frame of the cached pack of (type, index, motion) without parts and tag.
    CSprite* GetSprite(int type, int index, int motion, int frame) const;
    // Loads every motion's pack of a model, or the model's own pack when it has no motion slots.
    void PreloadSprPack(int type, int index, int parts, int tag);
    void PreloadSprPackByThread(int type, int index, int parts, int tag);
    // True when at least one pack of the model is cached and every cached one has its sheet.
    bool IsLoadedSprPack(int type, int index) const;
    // Adds the pack names of the listed models to `names`.
    void GetExcludeNameVector(const std::vector<uint64_t>& ids, std::set<std::string>& names) const;
    // Releases the cached packs that are not named in `keep` and that only the cache holds.
    void UnloadSprPackWithExcludeVector(const std::set<std::string>& keep);
    int GetCachedPackCount() const { return static_cast<int>(m_mapSprPack.size()); }
    // Moves on each time any catalogue's labels change (read, set, cleared, let go): an object type looked
    // up while it stays the same is still what the catalogue says.
    static unsigned GetLabelsGeneration() { return s_labelsGeneration.load(std::memory_order_acquire); }

private:
    static void LabelsChanged() { s_labelsGeneration.fetch_add(1, std::memory_order_acq_rel); }

    static inline std::atomic<unsigned> s_labelsGeneration{0};

    CSprPack* LoadModelPack(int type, int index, int motion, int parts, int tag, bool byThread);
    CSprPack* LoadNamedPack(const std::string& name, bool fullPath, bool rgba4444, bool byThread);
    CSprPack* FindCached(const std::string& name) const;
    // The slot of (type, index, motion, parts, tag), holding MakeString's name and the cached pack of
    // it as the labels and the pack cache stand now; null for a key the slot cannot hold.
    struct PackNameSlot;
    PackNameSlot* CurrentPackName(int type, int index, int motion, int parts, int tag) const;
    void PacksChanged() { ++m_nPackChanges; }
    // False (logged) for an empty name and for one that is absolute or leaves its folder.
    static bool IsLoadableName(const std::string& name);
    void Preload(int type, int index, int parts, int tag, bool byThread);
    bool ReadRecords(CAr& ar);
    // GetTextAt without the copy: valid until the texts are read again or cleared.
    std::string_view TextView(int id) const;
    // A label in the blocks, owned by the slot it is put in.
    template <class... Args> CSpriteLabel::Owned NewLabel(Args&&... args) {
        if (CSpriteLabel* label = m_labels.New(args..., &m_children)) return CSpriteLabel::Owned(label, {false});
        return CSpriteLabel::Owned(new CSpriteLabel(std::forward<Args>(args)..., &m_children)); // no block: the heap
    }
    // A named label, its name copied once from the texts.
    CSpriteLabel::Owned NewLabel(std::string_view name, unsigned short objType) {
        CSpriteLabel::Owned label = NewLabel();
        label->m_strName.assign(name);
        label->m_wObjType = objType;
        return label;
    }

    // The labels a read makes (the blocks are declared first: they go after the tree that points into
    // them).
    // The children lists of the labels a read makes come from one growing run of buffers rather than
    // an allocation a model; the run is declared first, as it goes after the labels using it.
    std::pmr::monotonic_buffer_resource m_children{16384};
    CRecordBlocks<CSpriteLabel, 512> m_labels;
    CSpriteLabel m_types;                          // its slots are the model types
    std::map<std::string, CSprPack*> m_mapSprPack; // one reference per entry
    unsigned m_nPackChanges = 0;                   // moves on with every change of m_mapSprPack
    // A mover asks for its packs many times a frame: their names and cache entries are kept, one slot
    // a key, while the labels and the pack cache stay as they were.
    struct PackNameSlot {
        bool used = false;
        uint64_t key = 0;
        unsigned labels = 0; // GetLabelsGeneration when named
        unsigned packs = 0;  // m_nPackChanges when looked up
        std::string name;
        CSprPack* pack = nullptr; // the cached pack of the name; null when none is cached
    };
    mutable std::array<PackNameSlot, 64> m_packNames;
    CPropLanguage::TextSheet m_texts;
};
DECLARE_PROP_GLOBAL(CModelManager2D)
