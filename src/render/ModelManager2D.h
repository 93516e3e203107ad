#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/PropBase.h"

// One node of the model catalogue: a model type's models, or a model's motions, by index.
class CSpriteLabel {
public:
    std::vector<std::unique_ptr<CSpriteLabel>> m_vecChildren; // empty entries where no record filled one
    std::string m_strName;
    unsigned short m_wObjType = 0; // 1 control, 3 effect, 4 item, 5 mover
};

// The catalogue of drawable 2D models (configure/sprite.dat): model types, their models and motions.
// So far it holds the type tree the game-data context asks object types of; the file's records are
// not read yet, and Load says so (false, logged).
class CModelManager2D : public CPropBase {
    DECLARE_PROP_INSTANCE(CModelManager2D)
public:
    bool Load() override;
    void Clear() override { m_vecTypeLabels.clear(); }
    int GetRecordCount() const override;

    // The object type of a type entry, or of one of its sub-entries; 0 for an index outside the
    // table or an empty entry.
    int GetTypeAt(int model);
    int GetTypeAt(int model, int sub);
    // Places a type entry (the table owns it), growing the table to hold the index.
    void SetTypeLabel(int model, std::unique_ptr<CSpriteLabel> label);

private:
    CSpriteLabel* TypeLabel(int model) const;

    std::vector<std::unique_ptr<CSpriteLabel>> m_vecTypeLabels;
};
DECLARE_PROP_GLOBAL(CModelManager2D)
