/*
 * Loads the phasing zones and layers of a zone file, fills gaps in later zones from the first one,
 * and switches layer visibility to match a chosen zone. Zones refer to layers by name only, and
 * the names are compared again on each use. The lookups return pointers into the two vectors, so
 * Read, New and Clear invalidate them.
 */
#include "world/Phasing.h"

#include "core/Ar.h"
#include "core/LogText.h"

// Copies member by member, so a new member is carried over only once it is added here.
void CPhasingZone::CopyState(const CPhasingZone& o) {
    m_strPhasingName = o.m_strPhasingName;
    m_strSubName = o.m_strSubName;
    m_layerNames = o.m_layerNames;
    m_dwAttr = o.m_dwAttr;
    m_strMusic = o.m_strMusic;
    m_bFlag1 = o.m_bFlag1;
    m_bShowExit = o.m_bShowExit;
    m_strValue1 = o.m_strValue1;
    m_nValue = o.m_nValue;
    m_strValue2 = o.m_strValue2;
}

void CPhasingManager::Clear() {
    m_layers.clear();
    m_zones.clear();
}

// The order of the reads is the file format. Too many zones fails before anything changes; a later
// failure leaves zones already replaced. A short read merely ends the loops, and the result is
// still true.
bool CPhasingManager::Read(int version, CAr& ar) {
    const unsigned zones = ar.GetWord();
    if (zones > kMaxEntries) {
        CLogText::LogMobile(plat::core::kWarn, "zone file: %u phasing zones is more than %u", zones, kMaxEntries);
        return false;
    }
    m_zones.clear();
    for (unsigned i = 0; i < zones && !ar.IsShortRead(); ++i) {
        CPhasingZone zone;
        zone.m_strPhasingName = ar.GetUTF8();
        // Files up to version 6 lack this string; reading it there would shift every later field.
        if (version > 6) zone.m_strSubName = ar.GetUTF8();
        unsigned attr = ar.GetUnsigned();
        // Each of the two masked groups gets a default bit when empty: 0x020 becomes 0x121, while
        // 0x300 becomes 0x301.
        if ((attr & 0x00F) == 0) attr |= 0x001;
        if ((attr & 0xF00) == 0) attr |= 0x100;
        zone.m_dwAttr = attr;
        const unsigned names = ar.GetWord();
        if (names > kMaxEntries) {
            CLogText::LogMobile(plat::core::kWarn, "zone file: phasing zone \"%s\" names %u layers",
                                zone.m_strPhasingName.c_str(), names);
            return false;
        }
        for (unsigned n = 0; n < names && !ar.IsShortRead(); ++n) zone.m_layerNames.push_back(ar.GetUTF8());
        zone.m_bShowExit = ar.GetBool();
        zone.m_strValue1 = ar.GetUTF8();
        zone.m_nValue = ar.GetByte();
        zone.m_strValue2 = ar.GetUTF8();
        // The value is dropped but must be consumed to keep the following reads aligned.
        ar.GetUnsigned();
        zone.m_strMusic = ar.GetString();
        zone.m_bFlag1 = ar.GetBool();
        m_zones.push_back(std::move(zone));
    }
    ar.GetUTF8();
    const unsigned layers = ar.GetWord();
    if (layers > kMaxEntries) {
        CLogText::LogMobile(plat::core::kWarn, "zone file: %u phasing layers is more than %u", layers, kMaxEntries);
        return false;
    }
    m_layers.clear();
    for (unsigned i = 0; i < layers && !ar.IsShortRead(); ++i) {
        CPhasingLayer layer;
        layer.m_strName = ar.GetUTF8();
        layer.m_bVisible = ar.GetBool();
        m_layers.push_back(std::move(layer));
    }
    ar.GetUTF8();
    // Runs after the loop over the zones, since the first zone supplies values for all the others.
    CopyToEmptyZone();
    return true;
}

void CPhasingManager::New() {
    Clear();
    CPhasingZone zone;
    zone.m_strPhasingName = "base";
    zone.m_layerNames.push_back("base");
    m_zones.push_back(zone);
    CPhasingLayer layer;
    layer.m_strName = "base";
    m_layers.push_back(layer);
}

void CPhasingManager::CopyToEmptyZone() {
    if (m_zones.size() < 2) return;
    const CPhasingZone& first = m_zones[0];
    for (size_t i = 1; i < m_zones.size(); ++i) {
        CPhasingZone& zone = m_zones[i];
        if (zone.m_strSubName.empty()) zone.m_strSubName = first.m_strSubName;
        // The flag travels with the music: a zone with its own music keeps its own flag too.
        if (zone.m_strMusic.empty()) {
            zone.m_strMusic = first.m_strMusic;
            zone.m_bFlag1 = first.m_bFlag1;
        }
        if ((zone.m_dwAttr & 0x00F) == 0) zone.m_dwAttr |= first.m_dwAttr & 0x00F;
        if ((zone.m_dwAttr & 0xF00) == 0) zone.m_dwAttr |= first.m_dwAttr & 0xF00;
    }
}

CPhasingLayer* CPhasingManager::GetPhasingLayer(const std::string& name) {
    for (CPhasingLayer& layer : m_layers)
        if (layer.m_strName == name) return &layer;
    return nullptr;
}

// With duplicate names the first zone wins; an unknown name gives null.
CPhasingZone* CPhasingManager::GetPhasingZone(const std::string& name) {
    for (CPhasingZone& zone : m_zones)
        if (zone.m_strPhasingName == name) return &zone;
    return nullptr;
}

CPhasingLayer* CPhasingManager::GetPhasingLayer(int index) {
    return index >= 0 && static_cast<size_t>(index) < m_layers.size() ? &m_layers[static_cast<size_t>(index)] : nullptr;
}

CPhasingZone* CPhasingManager::GetPhasingZone(int index) {
    return index >= 0 && static_cast<size_t>(index) < m_zones.size() ? &m_zones[static_cast<size_t>(index)] : nullptr;
}

// An unknown name leaves visibility as it was. Otherwise all layers are hidden first, so those the
// zone does not list end up hidden; listed names without a layer are ignored.
void CPhasingManager::SetVisibleByPhasingZone(const std::string& name) {
    CPhasingZone* zone = GetPhasingZone(name);
    if (!zone) return;
    for (CPhasingLayer& layer : m_layers) layer.m_bVisible = false;
    for (const std::string& layerName : zone->m_layerNames)
        for (CPhasingLayer& layer : m_layers)
            if (layer.m_strName == layerName) layer.m_bVisible = true;
}

bool CPhasingManager::IsVisibleLayer(const std::string& name) const {
    for (const CPhasingLayer& layer : m_layers) {
        // An empty name stands for "base"; the first match decides, and a name without a layer
        // counts as not visible.
        if ((name.empty() && layer.m_strName == "base") || layer.m_strName == name) return layer.m_bVisible;
    }
    return false;
}
