#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/ResourcePath.h"
#include "data/PropManager.h"
#include "shell/Config.h"
#include "support/TempDir.h"

// A resource root of its own for each test; the configured language column is 0 unless a test sets it.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override { SetResourcePath(m_dir.path().c_str()); }
    // Tests register tables of their own, some on the stack: the registry must not keep them.
    void TearDown() override { CPropManager::DestroyInstance(); }
    void Write(const std::string& name, const std::string& bytes) { m_dir.write(name, bytes); }
    static void SetLanguage(int column) { CConfig::GetInstance()->m_nLanguage = column; }
    // Writes the table's file under the root and loads the table singleton from it: loaded, or refused
    // (bytes that do not read whole) when `whole` is false.
    template <class Table> Table* LoadTable(const std::string& name, const std::string& bytes, bool whole = true) {
        Write(name, bytes);
        Table* table = Table::GetInstance();
        table->SetFileName(name);
        EXPECT_EQ(table->Load(), whole);
        return table;
    }

    umbtest::TempDir m_dir;
};
