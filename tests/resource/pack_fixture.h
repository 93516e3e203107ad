#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "resource/ResFile.h"
#include "shell/Uncompress.h"
#include "support/PackWriter.h"
#include "support/TempDir.h"

// A fresh resource root with the zlib hook installed and an empty global index.
class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        CResFile::Uncompress = Uncompress_Local;
        CResFile::FreeResource();
        plat::core::Log::clear();
    }
    void TearDown() override {
        CResFile::FreeResource();
        CResFile::Uncompress = Uncompress_Local;
    }

    // Full path of a name under the root.
    std::string Root(const std::string& relative) const { return std::string(GetResourcePath()) + relative; }
    std::string WritePack(const std::string& relative, const umbtest::PackSpec& spec) const {
        EXPECT_TRUE(umbtest::WritePack(Root(relative), spec));
        return Root(relative);
    }
    void WriteBytes(const std::string& relative, const std::string& bytes) const { m_dir.write(relative, bytes); }
    std::string ReadBytes(const std::string& relative) const { return m_dir.read(relative); }
    static bool Logged(const std::string& text) { return plat::core::Log::contains("QUORINHALLS", text); }

    umbtest::TempDir m_dir;
};

// The whole resource as CResFile serves it; "<fail>" when it cannot be opened.
inline std::string ReadResource(const std::string& path, CResources* index = nullptr) {
    CResFile global;
    CResFile local(index ? *index : CResFile::m_resources);
    CResFile& file = index ? local : global;
    if (!file.Open(path.c_str(), "rb")) return "<fail>";
    std::string out(static_cast<size_t>(file.GetLength()), '\0');
    int got = file.Read(out.data(), static_cast<unsigned>(out.size()));
    out.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return out;
}
