#pragma once
#include <map>
#include <string>

// The texts the server sends by id (configure/text.dat). So far the lookup the connections use; the
// table's reader comes with the data tables.
class CPropText {
public:
    static CPropText* GetInstance();

    // "No Text" for an id without a text.
    std::string GetText(int id);
    void SetText(int id, const std::string& text) { m_mapText[id] = text; }

private:
    std::map<int, std::string> m_mapText;
};
