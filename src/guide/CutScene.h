#pragma once
#include <functional>
#include <string>
#include <vector>

#include "guide/SceneUnit.h"
#include "ui/BaseControl.h"
#include "ui/CutScenePlayer.h"
#include "ui/EventDispatcher.h"

class CScanner;
class CSceneItem;

// Plays a cut scene: a text script under "cutscene/" whose unit lines ("> DrawBackground ( ... )")
// become scene items, each running on its own timer from the moment the player is shown. The player
// drops the items as they end and tells its listener (under the name "key") when the last one is gone
// or the skip button (tag 10) was pressed: CEvent(12, player, 2). The node tree owns the player; one
// instance at a time.
//
// The script, as read (at most its first 4,095 bytes): tokens by the scanner's rules, "//" and "/* */"
// comments, quoted strings. A unit begins at a ">" token; the word after it is the unit's type. Each
// type's reader takes its tokens strictly by position, testing only the commas, brackets and keywords
// of its line, and never resynchronises; what it leaves unread is passed over up to the next ">":
//   DrawBackground ( start , end , name , file ) POSITION { x , y } , MOTION { KEY = [ v ] ... } , LOOPTYPE { ONCE }
//   DrawText       ( start , end , name , text ) and the same sections
//   DrawScroll     ( start , end , name , text-file , width , height )
//   DrawAnimation  ( start , end , name , pack-file , x , y )
//   CrossFade      ( start , end , name , [ image , image ... ] Loop-or-Once , x , y )
//   TypeWriter     ( start , end , name , text-file ) Delay = [ seconds ] Position = [ x , y ]
//   BackGroundSound ( start , end , name , music-file ) Loop-or-Once
//   ActionRuntimeClass ( start , end , name , class-name )
// After the "}" of POSITION and of MOTION two tokens are read (a separator and the next keyword), after
// a unit's ")" one: a unit ending there takes the next unit's ">" with it. Keywords are case-sensitive
// and differ by type. A number token "=" reads -1, a "-" negates the number after it.
class CCutScene : public CBaseControl, public CEventDispatcher, public ICutScenePlayer {
    RTTI_DECLARE(CCutScene)
public:
    static constexpr int kFrameId = 777;
    static constexpr int kSkipTag = 10;
    static constexpr int kEndNotice = 12;
    static constexpr size_t kMaxScriptBytes = 4095;

    static CCutScene* create();
    static CCutScene* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    bool init() override;
    void OnUpdate(float dt) override;
    void OnCommand(plat::core::Ref* sender) override;
    virtual int GetFrameId() const { return kFrameId; }

    // ICutScenePlayer
    plat::scene::Node* GetPlayerNode() override { return this; }
    void SetEventTarget(const std::function<void(CEvent*)>& listener) override;
    void SetCutScene(int rootType, const std::string& name) override;
    void MakeBtn(const std::string& text, int tag, const plat::core::Vec2& position) override;
    void Destroy() override;

    // The steps of reading a script; public for its readers' tests.
    void GetCutSceneFile(int rootType, const std::string& path);
    // Reads a script text (its first 4,095 bytes) and makes its items.
    void ReadScript(const char* text, size_t length);
    static void InitializeUnit(scene_unit* unit);
    static int FindUnitType(const char* word);
    static scene_unit SetUnitImage(CScanner& scanner, scene_unit unit);
    static scene_unit SetUnitText(CScanner& scanner, scene_unit unit);
    static scene_unit SetUnitScroll(CScanner& scanner, scene_unit unit);
    static scene_unit SetUnitAnimation(CScanner& scanner, scene_unit unit);
    static scene_unit SetUnitCrossFade(CScanner& scanner, scene_unit unit);
    static scene_unit SetUnitTypeWriter(CScanner& scanner, scene_unit unit);
    static scene_unit SetUnitBgSound(CScanner& scanner, scene_unit unit);
    static scene_unit SetUnitRuntimeClass(CScanner& scanner, scene_unit unit);
    // The units of a script text as its readers make them, without making items.
    static std::vector<scene_unit> ReadUnits(const char* text, size_t length);
    void PushUnit(const scene_unit& unit);
    // A scene item of that registered class (inited, autoreleased), or null.
    static CSceneItem* CreateRuntimeClass(const std::string& name);
    void EventSend(int controlId);

    const std::vector<CSceneItem*>& GetItems() const { return m_vecItems; }
    plat::scene::Node* GetItemLayer() const { return m_pItemLayer; }
    int GetRootType() const { return m_nRootType; }

    static CCutScene* m_pInstance;

    CCutScene() = default;

protected:
    ~CCutScene() override;

private:
    void RemoveItems();

    plat::scene::Node* m_pItemLayer = nullptr;
    std::vector<CSceneItem*> m_vecItems; // children of m_pItemLayer, in the order read
    int m_nRootType = 0;
};
