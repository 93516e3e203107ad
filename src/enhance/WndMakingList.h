#pragma once
#include "ui/FrameLayer.h"

class CItem;
struct PropSynthesis;

// One row of the making lists: a recipe of the recipe list, a material of the material list, a
// replacement material of the replacement popup or a made item of the result popup. It shows one item,
// its name and one or two texts and carries four small buttons whose meaning depends on the kind. The
// list that holds a row owns it; rows are rebuilt with their list.
class CWndMakingList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMakingList)
public:
    static constexpr int kFrameId = 1814;
    static constexpr int kSlot = 1320, kName = 1371, kCount = 1382, kBound = 1393, kLevel = 1404;
    static constexpr int kGoTo = 1043, kInfo = 1054, kReplace = 1055, kDrop = 1056, kParticle = 1296;
    enum Kind { kRecipeRow = 0, kMaterialRow = 1, kReplacementRow = 2 };

    // A row run through its initialisation and handed to the release pool; null when it fails.
    static CWndMakingList* create();
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // A recipe row (a null recipe changes nothing).
    void UpdateItemInfo(PropSynthesis* recipe);
    // A material row: `needed` of the item for the whole making count; `recipe` is the recipe shown on
    // the first material row, null on the others.
    void UpdateMaterialInfo(int itemIndex, int needed, PropSynthesis* recipe);
    // A row of the replacement popup; it keeps no recipe.
    void UpdateReplaceInfo(int itemIndex, int needed, PropSynthesis* recipe);
    // A made item of the result popup.
    void UpdateResultItemInfo(CItem* item);
    void ShowInfoBtn(bool show);
    void ShowMaterialInfoBtn(bool show);

    // The recipe of a recipe row, the shown recipe on a first material row, else null.
    PropSynthesis* GetResultItem() const { return m_pRowRecipe; }
    // The recipe that makes a material row's material, null when none does.
    PropSynthesis* GetMaterialRecipe() const { return m_pMaterialRecipe; }
    int GetKind() const { return m_nKind; }
    // The item the row's slot shows (null before it was filled).
    CItem* GetSlotItem();

private:
    ~CWndMakingList() override;
    void ShowItemInSlot(CItem* item);
    void SetName(const std::string& text, int grade, bool coloured);
    // The bound mark hidden: the name label takes its place.
    void NameInBoundPlace();
    void FillMaterial(int itemIndex, int needed, const char* format);
    void OnButton_GoTo();
    void OnButton_Info();
    void OnButton_Replace();
    void OnButton_Drop();
    void OnButton_Slot();

    int m_nKind = kRecipeRow;
    PropSynthesis* m_pMaterialRecipe = nullptr;
    PropSynthesis* m_pRowRecipe = nullptr;
};
