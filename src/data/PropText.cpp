#include "data/PropText.h"

CPropText* CPropText::GetInstance() {
    static CPropText table;
    return &table;
}

std::string CPropText::GetText(int id) {
    auto found = m_mapText.find(id);
    return found == m_mapText.end() ? "No Text" : found->second;
}
