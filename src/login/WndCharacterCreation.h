#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CEvent;
struct PropItem;
namespace plat::spine {
class SkeletonAnimation;
}

// The character creation window (1337): the class tabs of one race, the skeletal preview of the chosen
// class at promotion step 1 or 2, the class description, the four signature skills with their tooltips,
// the name input and the create and back buttons.
//
// Creating is two exchanges with the game server: the typed name passes the edition's name rules and
// goes out for the name check (276); the server's text 12 (AcceptNameAlert) opens an OK/Cancel box with
// its message, and OK sends the create request (274) with the name last checked. The answer (2732) is the
// game connection's.
class CWndCharacterCreation : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterCreation)
public:
    static constexpr int kSkillEffectTag = 10006;

    int GetFrameId() const override { return 1337; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void onExit() override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    // --- set up by the opener --------------------------------------------------------------------
    void SetSlot(int slot) { m_nCreateSlot = slot; }
    int GetSlot() const { return m_nCreateSlot; }
    // The race's class tabs, its look and its first class. Races other than 1 and 2 choose no class.
    void Make(int race);
    // Opened from the race choice: the name confirmation carries the first-creation note.
    void SetFirstMake() { m_bFirstMake = true; }
    bool IsFirstMake() const { return m_bFirstMake; }
    void SetRace(int race) { m_nCreateRace = race; }
    int GetRace() const { return m_nCreateRace; }
    int GetSex() const { return m_nCreateSex; }
    void SetClass(int cls) { m_nCreateClass = cls; }
    int GetClass() const { return m_nCreateClass; }
    int GetGrade() const { return m_nCreateGrade; }
    const std::string& GetName() const { return m_strCreateName; }
    const int* GetSkillIds() const { return m_aSkillId; }

    // The server found the name free; `text` is its message.
    void AcceptNameAlert(const std::string& text);

    // --- the window's own steps ----------------------------------------------------------------
    // Shows a class; the class already shown is left as it is unless `force`.
    void OnUpdateFromClass(int cls, bool force);
    void UpdateCharSprite();
    void SetSkillBtn(int cls, int step);
    void SkillBtnEffectClear();
    void SetSkillDesc(int index);
    void OnGrade1();
    void OnGrade2();
    // The create button: the name rules, then the name check.
    void OnBnClickedButton5();
    void OnEventLinstner(CEvent* event);
    void SendCharacterCreate();
    void OnBnClickedCharacterIdInput(CEvent* event);
    void OnBnClickedBackLogin();
    void SetZOrderSort();

    plat::spine::SkeletonAnimation* GetPreview() const { return m_pCreatePreview; }
    const std::vector<std::string>& GetPreviewTextures() const { return m_vCreateTexture; }
    // The stem under the GUI folder of the preview shown ("spine/character/..."), "" without one.
    const std::string& GetPreviewStem() const { return m_strPreviewStem; }

protected:
    ~CWndCharacterCreation() override;

private:
    // The record behind skill button `index` (0 to 3), or null.
    PropItem* SkillRecord(int index);
    // The control of that id, a member of a tab or radio group included.
    plat::scene::Node* FindNode(int id);
    void ShowNode(int id, bool visible);
    void SetButtonEnabled(int id, bool enabled);

    plat::core::Vec2 m_ptCreatePreview;
    int m_nCreateSlot = 0;
    int m_nCreateRace = 1;
    int m_nCreateSex = 0;
    int m_nCreateClass = -1;
    int m_nCreateGrade = 1;
    std::string m_strCreateName;
    int m_aSkillId[4] = {-1, -1, -1, -1};
    plat::spine::SkeletonAnimation* m_pCreatePreview = nullptr; // a child at z 1
    bool m_bFirstMake = false;
    std::vector<std::string> m_vCreateTexture;
    std::string m_strPreviewStem;
};
