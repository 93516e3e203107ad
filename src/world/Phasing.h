#pragma once
#include <string>
#include <vector>

class CAr;

// A named group of decorations that a phasing state shows or hides.
class CPhasingLayer {
public:
    virtual ~CPhasingLayer() = default;
    std::string m_strName;
    bool m_bVisible = true;
};

// One state of a zone: its name, the layers visible in it, its attribute flags and its music.
class CPhasingZone {
public:
    virtual ~CPhasingZone() = default;

    const std::string& GetPhasingName() const { return m_strPhasingName; }
    void SetPhasingName(const std::string& name) { m_strPhasingName = name; }
    bool IsAttr(unsigned mask) const { return (m_dwAttr & mask) != 0; }
    void Copy(const CPhasingZone* other) {
        if (other) CopyState(*other);
    }
    void CopyState(const CPhasingZone& other);

    std::string m_strPhasingName;
    std::string m_strSubName;
    std::vector<std::string> m_layerNames;
    unsigned m_dwAttr = 0x101;
    std::string m_strMusic;
    bool m_bFlag1 = false;
    bool m_bShowExit = true;
    std::string m_strValue1;
    int m_nValue = 0;
    std::string m_strValue2;
};

// Every phasing zone and phasing layer of a zone file.
//
// Phasing block of the zone file (UTF-8 strings with the archive's length prefix):
//   u16 zone count, zone records, str text (dropped), u16 layer count,
//   layer-count x (str name, bool visible), str text (dropped)
// Zone record: str name, str second name (version above 6 only), u32 attributes (bits 0-3 all clear:
//   bit 0 set; bits 8-11 all clear: bit 8 set), u16 layer name count, names (str each), bool exit flag,
//   str value, u8 value, str value, u32 dropped, str music (CAr::GetString), bool flag
class CPhasingManager {
public:
    // A block claims at most this many zones, layers and layer names per zone; more is a malformed file.
    static constexpr unsigned kMaxEntries = 4096;

    void Clear();
    // Reads the block; false (logged) when a count is past its bound or the block ran short.
    bool Read(int version, CAr& ar);
    void New();
    void CopyToEmptyZone();

    CPhasingLayer* GetPhasingLayer(const std::string& name);
    CPhasingZone* GetPhasingZone(const std::string& name);
    // Null for an index outside the list.
    CPhasingLayer* GetPhasingLayer(int index);
    CPhasingZone* GetPhasingZone(int index);
    void SetVisibleByPhasingZone(const std::string& name);
    bool IsVisibleLayer(const std::string& name) const;
    const std::vector<CPhasingLayer>& GetPhasingLayerArray() const { return m_layers; }
    const std::vector<CPhasingZone>& GetPhasingZoneArray() const { return m_zones; }

private:
    std::vector<CPhasingLayer> m_layers;
    std::vector<CPhasingZone> m_zones;
};
