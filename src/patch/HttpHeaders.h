#pragma once
#include <string>
#include <vector>

// The response header lines of one request in arrival order, each exactly as received (line end
// included).
class CHttpHeaders {
public:
    void addHeader(const std::string& line) { m_vLines.push_back(line); }
    const std::vector<std::string>& GetLines() const { return m_vLines; }

private:
    std::vector<std::string> m_vLines;
};
