#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CEvent;
struct PropItem;
namespace plat::spine {
class SkeletonAnimation;
}

// Character creation for one server slot (1337): the class tabs of one race, the preview of the chosen
// class at promotion step 1 or 2, its description and four signature skills, the name input, and the
// create and back buttons. Creating asks the server whether the name is free (276, plain), shows its
// answer (text 12) for confirmation and then sends the create request (274).
class CWndCharacterCreation : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterCreation)
public:
    static constexpr int kSkillEffectTag = 10006;
    // The five bytes every create request carries after the class.
    static constexpr unsigned char kCreateBytes[5] = {9, 30, 4, 36, 51};

    int GetFrameId() const override { return 1337; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void onExit() override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetSlot(int slot) { m_nCreateSlot = slot; }
    int GetSlot() const { return m_nCreateSlot; }
    void SetRace(int race) { m_nCreateRace = race; }
    int GetRace() const { return m_nCreateRace; }
    int GetSex() const { return m_nCreateSex; }
    void SetClass(int cls) { m_nCreateClass = cls; }
    int GetClass() const { return m_nCreateClass; }
    int GetGrade() const { return m_nCreateGrade; }
    const std::string& GetName() const { return m_strCreateName; }
    const int* GetSkillIds() const { return m_aSkillId; }
    plat::spine::SkeletonAnimation* GetPreview() const { return m_pCreatePreview; }
    const std::vector<std::string>& GetPreviewTextures() const { return m_vCreateTexture; }

    // Sets the window up for a race: its class tabs and its first class.
    void Make(int race);
    // Opened from the race choice: the name confirmation carries the first-creation note.
    void SetFirstMake() { m_bFirstMake = true; }
    void OnUpdateFromClass(int cls, bool force);
    void UpdateCharSprite();
    void SetSkillBtn(int cls, int step);
    void SkillBtnEffectClear();
    void SetSkillDesc(int index);
    void OnGrade1();
    void OnGrade2();
    void OnBnClickedButton5();
    // The server accepted the name (text 12): an OK/Cancel question with its text.
    void AcceptNameAlert(const std::string& text);
    void OnEventLinstner(CEvent* event);
    void SendCharacterCreate();
    void OnBnClickedCharacterIdInput(CEvent* event);
    void OnBnClickedBackLogin();

protected:
    ~CWndCharacterCreation() override;

private:
    void SetZOrderSort();
    PropItem* SkillProp(int index) const;

    plat::core::Vec2 m_ptCreatePreview;
    int m_nCreateSlot = 0;
    int m_nCreateRace = 1;
    int m_nCreateSex = 0;
    int m_nCreateClass = -1;
    int m_nCreateGrade = 1;
    std::string m_strCreateName;
    int m_aSkillId[4] = {-1, -1, -1, -1};
    plat::spine::SkeletonAnimation* m_pCreatePreview = nullptr;
    bool m_bFirstMake = false;
    std::vector<std::string> m_vCreateTexture;
};
