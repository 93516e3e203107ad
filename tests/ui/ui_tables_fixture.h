#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/Language.h"
#include "core/ResourcePath.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/UiTableWriter.h"
#include "ui/LangManager.h"
#include "ui/UIXmlManager.h"

// A resource root of its own with the config_ui files a test writes; the language code is restored and
// the layout and font tables are deleted after each test.
class UiTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_nLanguage = GetLanguage();
        SetResourcePath(m_dir.path().c_str());
    }
    void TearDown() override {
        SetLanguage(m_nLanguage);
        CUIXmlManager::DestroyInstance();
        CLangManager::DestroyInstance();
    }

    void Write(const std::map<std::string, std::string>& files) {
        ASSERT_TRUE(umbtest::WriteConfigureFolder(m_dir.path(), files));
    }
    // A fresh instance read from the files written so far.
    CUIXmlManager& Load(bool expectRead = true) {
        CUIXmlManager::DestroyInstance();
        CUIXmlManager* tables = CUIXmlManager::GetInstance();
        EXPECT_EQ(tables->Init(false), expectRead);
        return *tables;
    }

    umbtest::TempDir m_dir;
    int m_nLanguage = 0;
};
