#pragma once
#include <string>

// The help control's link opener: a touched help link hands its text (a help-page number) to the
// function the application installs at start-up. Nothing is opened before one is installed.
class CHelpControl {
public:
    using OpenURLFunc = void (*)(const std::string& text);

    static void SetFuncOpenURL(OpenURLFunc func) { m_pFuncOpenURL = func; }
    static OpenURLFunc GetFuncOpenURL() { return m_pFuncOpenURL; }
    // What a touched link does.
    static void OpenURL(const std::string& text) {
        if (m_pFuncOpenURL) m_pFuncOpenURL(text);
    }

private:
    static OpenURLFunc m_pFuncOpenURL;
};
