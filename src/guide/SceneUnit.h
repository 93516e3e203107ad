#pragma once
#include <string>
#include <vector>

// Where a unit of a cut-scene script puts its item and where it moves it. MOVEIN (a point to go to) and
// MOVEOUT (an offset to go by) write the same pair: the later key of a unit wins for both.
struct unit_position {
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fMoveX = 0.0f;
    float m_fMoveY = 0.0f;
    float m_fMoveTime = 1.0f;
};

// Unit types of a cut-scene script, by their type words.
enum ESceneUnitType {
    SCENE_UNIT_BACKGROUND = 0,   // "DrawBackground": a picture
    SCENE_UNIT_TEXT = 1,         // "DrawText": read, drawn by no item
    SCENE_UNIT_SCROLL = 2,       // "DrawScroll": rising text lines
    SCENE_UNIT_ANIMATION = 3,    // "DrawAnimation": a sprite-pack animation
    SCENE_UNIT_CROSSFADE = 4,    // "CrossFade": a slide show
    SCENE_UNIT_TYPEWRITER = 5,   // "TypeWriter": a typed text
    SCENE_UNIT_SOUND = 6,        // "BackGroundSound": music
    SCENE_UNIT_RUNTIMECLASS = 7, // "ActionRuntimeClass": an item class made by its name
};

// One unit of a cut-scene script as read; every item keeps its own copy. The defaults are those a unit
// has before its line is read.
struct scene_unit {
    int m_nType = 0;
    bool m_bLoop = false;
    float m_fStartTime = 0.0f; // seconds from the scene's appearance until the item begins
    float m_fEndTime = 0.0f;   // the unit's second time: hold, music length, typing span
    float m_fFadeIn = 0.0f;
    float m_fFadeOut = 0.0f;
    float m_fDelay = 0.0f;
    std::string m_strName;
    std::string m_strFile;     // picture (DrawBackground) or music (BackGroundSound)
    std::string m_strPackFile; // sprite pack (DrawAnimation)
    std::string m_strTextFile; // text (DrawScroll, TypeWriter)
    std::string m_strSubText;  // DrawText's second text
    float m_fScrollWidth = 0.0f;
    float m_fScrollHeight = 0.0f;
    float m_fScaleFrom = 1.0f;
    float m_fScaleTo = 1.0f;
    float m_fScaleTime = 0.0f; // 0: no scaling action
    float m_fAnchorX = 0.0f;
    float m_fAnchorY = 0.0f;
    unit_position m_Position;
    std::vector<std::string> m_vecCrossFadeImage;
    std::vector<std::string> m_vecMotion; // "FADEIN", "FADEOUT", "MOVEIN", "MOVEOUT", "SCALE", "DELAY" in script order
    std::string m_strClassName;
    bool m_bChangeRate = false; // stretch the picture over the whole visible area
};
