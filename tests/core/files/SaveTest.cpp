// Saving never leaves a damaged project in place of a good one.
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/files/ProjectFileIO.h"
#include "core/files/ProjectFormat.h"
#include "tests/core/files/CaseCompare.h"
#include "tests/core/files/CaseFixtures.h"
#include "tests/core/files/TestFolder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(Save, InterruptedBeforeTheRenameLeavesTheOldFile)
{
    TestFolder folder;
    const std::string path = folder / "m.xml";
    CSimulateData old;
    FillExampleCase(old);
    ASSERT_TRUE(old.SaveXML(path.c_str()));
    const std::string before = ReadBytes(path);

    CSimulateData changed;
    FillFullCase(changed);
    std::string bytes;
    ASSERT_TRUE(tavora::files::WriteXmlProject(changed, bytes));
    bool reached = false;
    EXPECT_FALSE(tavora::files::ReplaceFile(path.c_str(), bytes, nullptr, [&] {
        reached = true;
        return false; // the program dies here
    }));
    EXPECT_TRUE(reached);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(FilesIn(folder.path()).size(), 2u); // the target and the abandoned temporary file

    // The next save goes through all the same, and the project reads back whole.
    ASSERT_TRUE(changed.SaveXML(path.c_str()));
    CSimulateData loaded;
    ASSERT_EQ(loaded.LoadXMLFile(path.c_str()), ProjectLoaded);
    ExpectSameCase(changed, loaded);
}

TEST(Save, LeavesOnlyTheTargetBehind)
{
    TestFolder folder;
    CSimulateData data;
    FillFullCase(data);
    ASSERT_TRUE(data.SaveProjectFile((folder / "s.sdf").c_str()));
    ASSERT_TRUE(data.SaveProjectFile((folder / "s.sdf").c_str())); // over an existing one
    ASSERT_TRUE(data.SaveXML((folder / "m.xml").c_str()));
    EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"m.xml", "s.sdf"}));
}

TEST(Save, FailureLeavesEverythingAsItWas)
{
    TestFolder folder;
    CSimulateData data;
    FillFullCase(data);
    std::string detail;
    EXPECT_FALSE(data.SaveXML((folder / "no such folder/m.xml").c_str(), &detail));
    EXPECT_FALSE(detail.empty());
    fs::create_directory(folder / "project.sdf");
    EXPECT_FALSE(data.SaveProjectFile((folder / "project.sdf").c_str(), &detail));
    EXPECT_TRUE(fs::is_directory(folder / "project.sdf"));

    // A case whose fabric points at a fibre outside the fibre list cannot be written; the file
    // that was there stays.
    const std::string path = folder / "m.xml";
    ASSERT_TRUE(data.SaveXML(path.c_str()));
    const std::string before = ReadBytes(path);
    FiberType stray{};
    data.Fabrics[0]->Fibers[0] = &stray;
    EXPECT_FALSE(data.SaveXML(path.c_str(), &detail));
    EXPECT_NE(detail.find("fibre"), std::string::npos) << detail;
    EXPECT_FALSE(data.SaveProjectFile((folder / "s.sdf").c_str()));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(fs::exists(folder / "s.sdf"));
}

TEST(Save, ReplacedFileKeepsItsPermissions)
{
    TestFolder folder;
    const std::string path = folder / "private.sdf";
    CSimulateData data;
    FillExampleCase(data);
    ASSERT_TRUE(data.SaveProjectFile(path.c_str()));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(data.SaveProjectFile(path.c_str()));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Save, ThroughALinkReplacesTheFileItLeadsTo)
{
    TestFolder folder;
    const std::string real = folder / "real.xml";
    const std::string link = folder / "link.xml";
    CSimulateData data;
    FillExampleCase(data);
    ASSERT_TRUE(data.SaveXML(real.c_str()));
    fs::create_symlink(real, link);
    std::strcpy(data.HumanSize, "180/96A");
    ASSERT_TRUE(data.SaveXML(link.c_str()));
    EXPECT_TRUE(fs::is_symlink(link));
    CSimulateData loaded;
    ASSERT_EQ(loaded.LoadXMLFile(real.c_str()), ProjectLoaded);
    EXPECT_STREQ(loaded.HumanSize, "180/96A");
}

// Command 32773 always writes s.sdf: each save replaces the one before.
TEST(Save, SameFileAgainHoldsTheLatestCase)
{
    TestFolder folder;
    const std::string path = folder / "s.sdf";
    CSimulateData first;
    FillFullCase(first);
    ASSERT_TRUE(first.SaveProjectFile(path.c_str()));
    CSimulateData second;
    FillExampleCase(second);
    ASSERT_TRUE(second.SaveProjectFile(path.c_str()));
    CSimulateData loaded;
    ASSERT_EQ(loaded.LoadProjectFile(path.c_str()), ProjectLoaded);
    ExpectSameCase(second, loaded);
}
