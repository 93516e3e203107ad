#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/Config.h"
#include "resource/ResourcePath.h"
#include "support/TempDir.h"

// A resource root of its own for each test; the configured language column is 0 unless a test sets it.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override { SetResourcePath(m_dir.path().c_str()); }
    void Write(const std::string& name, const std::string& bytes) { m_dir.write(name, bytes); }
    static void SetLanguage(int column) { CConfig::GetInstance()->m_nLanguage = column; }

    umbtest::TempDir m_dir;
};
