/*
 * Runs the platform's file functions on real files in temporary folders and compares what is left
 * on disk, what is returned and what is logged. The first tests cover whole-file writes, including
 * one that fails part-way, and the removal of unfinished ones. The Resources fixture builds a
 * small tree and checks how a resource name is turned into a file below the root. The last tests
 * cover the rules for finding the data folder and the program's own folder. The storage root, the
 * resources root and the environment belong to the whole process, so a test that changes them has
 * to put them back for those that follow.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/files/Locations.h"
#include "tests/platform/PlatformTestSupport.h"

using platform_test::LogRecorder;
using platform_test::readText;
using platform_test::TempDir;
using platform_test::writeText;

namespace {

TEST(Files, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir / "levels.bin";
    EXPECT_TRUE(platform::writeFile(path, std::string_view("first version")));
    // The second text is shorter on purpose: written over the old bytes without cutting the file,
    // it would read back as "v2rst version".
    EXPECT_TRUE(platform::writeFile(path, std::string_view("v2")));
    EXPECT_EQ(readText(path), "v2");
    const auto bytes = platform::readFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "v2");
    EXPECT_TRUE(platform::writeFile(dir / "empty", std::string_view()));
    // An empty file gives an empty byte list, which is different from the nullopt of a file that
    // cannot be read.
    EXPECT_EQ(platform::readFile(dir / "empty"), platform::Bytes{});
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"empty", "levels.bin"}));
}

TEST(Files, AFullDiskKeepsTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir / "3.zip";
    writeText(path, "the old archive");
    // The size limit holds for a whole process, so it is set in a child and the test's own process
    // keeps writing normally.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file size limit makes writes fail part-way, as a full disk does.
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit is 4096 bytes and the data 1 << 20 = 1048576, so the write cannot complete.
        // With SIGXFSZ ignored, the system reports an error to the writer; otherwise the signal
        // would end the child.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child leaves through _exit, which runs no destructors or exit handlers, so its
        // copies of dir and of the test framework do nothing. Its exit code is 0 when the write
        // failed, as expected, and 1 when it succeeded.
        const std::vector<std::uint8_t> big(1 << 20, 0x5a);
        ::_exit(platform::writeFile(path, big) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed";
    EXPECT_EQ(readText(path), "the old archive");
    // The failed write must also clear away its own partial file.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"3.zip"});
}

TEST(Files, LeftoverTemporaryFilesOfAKilledWriteAreRemoved) {
    TempDir dir;
    writeText(dir / "3.zip", "a whole archive");
    writeText(platform::temporaryPathFor(dir / "4.zip"), "half an archive");
    writeText(dir / "5.zip.tmp-77-3", "another half");
    // Names that only look alike stay.
    for (const char* keep : {"notes.tmp-", "a.tmp-1-", "a.tmp--2", "b.tmp-x-1", ".tmp-1-2"})
        writeText(dir / keep, "x");
    LogRecorder logs;
    // Two are removed: the name made by temporaryPathFor and the handwritten one with other
    // numbers. The names that stay each break the form "name.tmp-number-number" in one place: both
    // numbers missing, the second missing, the first missing, a letter for a number, or nothing
    // before ".tmp".
    EXPECT_EQ(platform::removeTemporaryFiles(dir.path()), 2);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{".tmp-1-2", "3.zip", "a.tmp--2", "a.tmp-1-",
                                                    "b.tmp-x-1", "notes.tmp-"}));
    EXPECT_TRUE(logs.contains("removed the unfinished write"));
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(platform::removeTemporaryFiles(dir / "missing"), 0);
}

TEST(Files, FailuresGiveFalseOrNothingWithALogLine) {
    TempDir dir;
    writeText(dir / "file", "x");
    LogRecorder logs;
    // writeFile does not create missing parent folders.
    EXPECT_FALSE(platform::writeFile(dir / "no/such/folder/f", std::string_view("x")));
    EXPECT_EQ(platform::readFile(dir / "missing"), std::nullopt);
    EXPECT_FALSE(platform::createFolder(dir / "file/sub"));
    // Three failures, one line each.
    EXPECT_EQ(logs.lines().size(), 3u);
}

TEST(Files, FoldersAndDeletion) {
    TempDir dir;
    const std::string levels = dir / "a/b/levels";
    EXPECT_FALSE(platform::folderExists(levels));
    EXPECT_TRUE(platform::createFolder(levels));
    // Creating a folder that is already there is a success, so callers need not check first.
    EXPECT_TRUE(platform::createFolder(levels));
    EXPECT_TRUE(platform::folderExists(levels));
    EXPECT_TRUE(platform::exists(levels));
    const std::string file = levels + "/4.zip";
    writeText(file, "zip");
    EXPECT_TRUE(platform::exists(file));
    EXPECT_FALSE(platform::folderExists(file));
    EXPECT_TRUE(platform::remove(file));
    EXPECT_FALSE(platform::exists(file));
    // Removing a file that is already gone succeeds too: what counts is that it is absent
    // afterwards.
    EXPECT_TRUE(platform::remove(file));
}

TEST(Files, StoragePathJoinsTheRoot) {
    const std::string before = platform::storageRoot();
    platform::setStorageRoot("/data/game");
    EXPECT_EQ(platform::storagePath("levels/3.zip"), "/data/game/levels/3.zip");
    platform::setStorageRoot(before);
}

class Resources : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each file holds its own relative path as its text, so a test can tell from the bytes
        // which file answered a name.
        for (const char* f : {"settings.json", "sounds/find_sound.wav", "music/theme.ogg",
                              "music/theme.wav", "levels/1.zip", "levels/1", "notes.txt.txt"}) {
            std::filesystem::create_directories(std::filesystem::path(root / f).parent_path());
            writeText(root / f, f);
        }
        std::filesystem::create_directories(root / "fonts");
        // Lies beside the root, one level up, where "../secret.txt" would reach it if names could
        // leave the root.
        writeText(dir / "secret.txt", "secret");
        platform::setResourcesRoot(root.path());
    }
    void TearDown() override { platform::setResourcesRoot(""); }
    TempDir dir;
    // Gives the subfolder the same path() and / as TempDir. It is declared after dir because its
    // initial value is built from dir.
    struct Root {
        std::string base;
        std::string path() const { return base; }
        std::string operator/(const std::string& f) const { return base + "/" + f; }
    } root{dir / "resources"};
};

TEST_F(Resources, NamesMapToFiles) {
    // Backslashes count as slashes, and an extension is tried when the exact name has no file. So
    // "levels\1" stops at the file "levels/1" although "levels/1.zip" exists, and "notes.txt" goes
    // on to "notes.txt.txt".
    const std::pair<const char*, const char*> cases[] = {
        {"settings.json", "settings.json"},
        {"sounds/find_sound", "sounds/find_sound.wav"},
        {"sounds\\find_sound", "sounds/find_sound.wav"},
        {"levels\\1", "levels/1"},  // the exact name comes first
        {"levels\\1.zip", "levels/1.zip"},
        {"music/theme", "music/theme.wav"},  // .wav before .ogg
        {"notes.txt", "notes.txt.txt"},
        {"./settings.json", "settings.json"},
    };
    for (const auto& [name, file] : cases) {
        EXPECT_EQ(platform::resourcePath(name), root / file) << name;
        const auto bytes = platform::readResource(name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), file) << name;
    }
}

TEST_F(Resources, NamesThatLeaveTheRootOrMatchNothingGiveNothing) {
    const std::string absolute = dir / "secret.txt";
    // The last name is given its length, 13 characters plus the zero and the x, because a plain
    // literal would end at the zero and become "settings.json", which exists. "fonts" exists as
    // well, but as a folder.
    for (const std::string& name :
         {std::string("../secret.txt"), std::string("..\\secret"),
          std::string("sounds/../../secret"), absolute, std::string("\\") + absolute,
          std::string(""), std::string("fonts"), std::string("missing"),
          std::string("settings.json\0x", 15)}) {
        LogRecorder logs;
        EXPECT_EQ(platform::readResource(name), std::nullopt) << name;
        EXPECT_EQ(logs.lines().size(), 1u) << name;
    }
}

TEST_F(Resources, WithoutARootTheEnvironmentNamesIt) {
    platform::setResourcesRoot("");
    ::setenv("HO_RESOURCES_SAVED", std::getenv("HO_RESOURCES") ? std::getenv("HO_RESOURCES") : "",
             1);
    ::setenv("HO_RESOURCES", root.path().c_str(), 1);
    EXPECT_EQ(platform::resourcesRoot(), root.path());
    EXPECT_TRUE(platform::readResource("settings"));
    ::setenv("HO_RESOURCES", std::getenv("HO_RESOURCES_SAVED"), 1);
}

}  // namespace

// Where the game's folders are: the desktop rules for the data folder, and the
// folder part of the executable's path (an empty or relative path has none, so
// the game never reads resources from whatever folder it was started in).
TEST(Locations, DataFolderFollowsTheDesktopRules) {
    // A null pointer stands for a variable that is not set.
    struct Row {
        const char* xdg;
        const char* home;
        std::string expected;
    } rows[] = {
        {"/data", "/home/p", "/data/"},
        {"/data/", "/home/p", "/data/"},
        {"relative", "/home/p", "/home/p/.local/share/"},
        {"", "/home/p/", "/home/p/.local/share/"},
        {nullptr, "/home/p", "/home/p/.local/share/"},
        {nullptr, nullptr, ""},
        {"", "relative", ""},
    };
    // The first folder counts if it is absolute, with or without its closing slash. Otherwise the
    // home folder is used with "/.local/share/" added, and if that is not absolute either, the
    // result is empty.
    for (const Row& r : rows) {
        EXPECT_EQ(platform::dataHomeFolder(r.xdg, r.home), r.expected)
            << (r.xdg ? r.xdg : "(null)") << " / " << (r.home ? r.home : "(null)");
    }
}

TEST(Locations, FolderOfAPathEndsInASlashAndNeedsAnAbsolutePath) {
    // The folder keeps its slash so that a file name can be appended directly; a file directly
    // under the root therefore gives "/".
    const std::pair<std::string, std::string> rows[] = {
        {"/opt/game/hidden_objects", "/opt/game/"},
        {"/hidden_objects", "/"},
        {"", ""},
        {"hidden_objects", ""},
        {"build/hidden_objects", ""},
    };
    for (const auto& [path, folder] : rows) EXPECT_EQ(platform::folderOf(path), folder) << path;
}

TEST(Locations, TheRunningTestFindsItsOwnFolder) {
    const std::string folder = platform::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The name is appended without a separator and must match the test program's file name, so
    // renaming that program breaks this check.
    EXPECT_TRUE(std::filesystem::exists(folder + "test_platform"));
}
