// Preferences on disk: kept across worlds, safe against a crash mid-write, and a damaged file
// is reported and set aside rather than silently emptied.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/prefs/FilePreferences.h"
#include "tests/support/TestSupport.h"

namespace jr::test {
namespace {

// Runs FilePreferences against a real file in a scratch folder and judges it three ways: by what
// its getters return, by the bytes readFile brings back from disk, and by the lines left in the
// log. Where saving is at stake, one store writes and a second store on the same path reads, so a
// value still held in memory cannot pass for a saved one. Damaged text, leftovers and folder
// permissions are put in place before a store is constructed, because construction is when the
// file is read and a bad one is moved aside.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratchFolder("prefs");
    file = dir / "prefs.json";
    log.setSink({});
  }
  // Needs write permission on the folder, so a test that takes it away must give it back before it
  // ends or skips.
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir, file;
  ConsoleLog log;
};

TEST_F(PreferencesTest, ValuesSurviveIntoTheNextStore) {
  {
    // The inner scope ends this store before the next one opens. "gone" is set and then deleted,
    // so the deletion has to reach the disk as well.
    FilePreferences prefs(file, log);
    prefs.setInt("los", 4);
    prefs.setString("IdentityNum5", "x1");
    prefs.setInt("gone", 1);
    prefs.deleteKey("gone");
  }
  FilePreferences again(file, log);
  // The fallback 1 differs from the stored 4, so a lost value cannot look like a kept one.
  EXPECT_EQ(again.getInt("los", 1), 4);
  EXPECT_EQ(again.getString("IdentityNum5"), "x1");
  EXPECT_FALSE(again.hasKey("gone"));
  EXPECT_EQ(again.getInt("missing", 1), 1);
  EXPECT_EQ(again.getString("missing", "none"), "none");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAtATime) {
  FilePreferences prefs(file, log);
  prefs.setInt("k", 3);
  prefs.setString("k", "three");
  // Storing text under "k" drops the integer 3, so the integer getter falls back to -1.
  EXPECT_EQ(prefs.getInt("k", -1), -1);
  EXPECT_EQ(prefs.getString("k"), "three");
}

TEST_F(PreferencesTest, CrashMidWriteLeavesTheOldFileIntact) {
  {
    FilePreferences prefs(file, log);
    prefs.setInt("los", 7);
  }
  const std::string before = readFile(file);
  // A crash after the temporary file was begun but before the rename.
  std::ofstream(FilePreferences::temporaryFileOf(file)) << R"({"ints": {"los": 8)";
  // The unfinished temporary file says 8 and the real one 7, so reading 7 shows that the leftover
  // was not taken for the newer state.
  FilePreferences after(file, log);
  EXPECT_EQ(after.getInt("los"), 7);
  EXPECT_EQ(readFile(file), before);
  EXPECT_FALSE(std::filesystem::exists(FilePreferences::temporaryFileOf(file)));
  // Clearing the leftover must also leave the temporary name usable for the next save.
  after.setInt("los", 9);
  EXPECT_EQ(FilePreferences(file, log).getInt("los"), 9);
}

TEST_F(PreferencesTest, EveryChangeIsOnDiskAtOnce) {
  FilePreferences prefs(file, log);
  prefs.setInt("1001", 1);
  // Read while the store is still alive, so the value cannot owe its place on disk to a save at
  // destruction.
  EXPECT_NE(readFile(file).find("\"1001\": 1"), std::string::npos);
}

// One damaged file: the text put on disk, and a fragment the error line must contain.
struct Damage {
  const char* text;
  const char* problem;
};

class DamagedPreferencesTest : public PreferencesTest,
                               public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPreferencesTest, DamagedFileIsReportedAndSetAside) {
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // the store opens it.
  std::ofstream(file) << GetParam().text;
  FilePreferences prefs(file, log);
  EXPECT_FALSE(prefs.hasKey("los"));
  // Fatal on mismatch, because the following lines index the first log entry.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
  EXPECT_NE(log.lines()[0].text.find(GetParam().problem), std::string::npos) << log.lines()[0].text;
  EXPECT_EQ(readFile(file.string() + ".damaged"), GetParam().text) << "nothing is lost";
  // With the damaged file out of the way, the original path takes a fresh file that a new store
  // can read.
  prefs.setInt("los", 2);
  EXPECT_EQ(FilePreferences(file, log).getInt("los"), 2);
}

// The cases run from text that does not parse, through JSON of the wrong shape or type, to numbers
// that do not fit. 99999999999 is far above the 32-bit maximum, -2147483649 is one below the
// minimum, and 1e999 is too large even for a double, so a different message is expected for it.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferencesTest,
    ::testing::Values(Damage{R"({"ints": {"los": 3)", "not valid JSON"},
                      Damage{R"([1, 2])", "not a JSON object"},
                      Damage{R"({"ints": {"los": "3"}})", "ints.los"},
                      Damage{R"({"floats": {}})", "unknown section"},
                      Damage{R"({"ints": {"los": 99999999999}})",
                             "\"ints.los\" = 99999999999 is beyond"},
                      Damage{R"({"ints": {"los": -2147483649}})", "beyond the integer range"},
                      Damage{R"({"ints": {"los": 1e999}})", "number overflow"}));

TEST_F(PreferencesTest, IntegersAtTheEndsOfTheRangeAreReadAsThemselves) {
  std::ofstream(file) << R"({"ints": {"high": 2147483647, "low": -2147483648}})";
  FilePreferences prefs(file, log);
  EXPECT_EQ(prefs.getInt("high"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
  // applied only after the literal had been given a wider type.
  EXPECT_EQ(prefs.getInt("low"), -2147483647 - 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsRefusedAndLaterSavesGoOn) {
  FilePreferences prefs(file, log);
  prefs.setString("IdentityNum5", "kept");
  // The byte 0xff never occurs in UTF-8, and 0xc0 0xaf in the key below is an overlong form, which
  // is invalid too. One call tests a bad value, the other a bad key.
  prefs.setString("IdentityNum5", std::string("bad \xff\xfe", 6));
  prefs.setString(std::string("key \xc0\xaf", 6), "value");
  EXPECT_EQ(prefs.getString("IdentityNum5"), "kept") << "the refused value leaves the old one";
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].text.find("\"IdentityNum5\" is not UTF-8 text"), std::string::npos);
  EXPECT_NE(log.lines()[1].text.find("key that is not UTF-8"), std::string::npos);

  // Refused text must not linger in memory, where it could spoil each later save of the whole
  // store. Valid text beyond ASCII still has to pass.
  prefs.setInt("los", 5);
  prefs.setString("name", "张三");
  EXPECT_TRUE(prefs.save());
  FilePreferences reread(file, log);
  EXPECT_EQ(reread.getInt("los"), 5);
  EXPECT_EQ(reread.getString("name"), "张三");
  EXPECT_EQ(reread.getString("IdentityNum5"), "kept");
}

TEST_F(PreferencesTest, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
  const char* damages[] = {"first {", "second [", "third"};
  for (const char* text : damages) {
    // The previous round moved its file aside, so this creates a new one at the same path. The
    // names then run .damaged, .damaged.1, .damaged.2, and no earlier copy is replaced.
    std::ofstream(file) << text;
    FilePreferences prefs(file, log);
  }
  EXPECT_EQ(readFile(file.string() + ".damaged"), "first {");
  EXPECT_EQ(readFile(file.string() + ".damaged.1"), "second [");
  EXPECT_EQ(readFile(file.string() + ".damaged.2"), "third");
}

TEST_F(PreferencesTest, DamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
  std::ofstream(file) << "not json";
  // Without write permission on the folder, the file in it can be read but not renamed, and no new
  // file can be created beside it.
  std::filesystem::permissions(
      dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // A superuser passes this check despite the mode bits, and the test would then prove nothing.
  // Permissions are restored before the skip so that TearDown can delete the folder.
  if (::access(dir.c_str(), W_OK) == 0) {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    GTEST_SKIP() << "running as a user whom folder permissions do not stop";
  }
  {
    FilePreferences prefs(file, log);
    prefs.setInt("los", 2);
    EXPECT_EQ(prefs.getInt("los"), 2) << "the run goes on with the value in memory";
    EXPECT_FALSE(prefs.save());
  }
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  EXPECT_EQ(readFile(file), "not json");
  EXPECT_TRUE(log.contains("nothing is saved this run"));
}

TEST_F(PreferencesTest, FileIsReadableByItsUserOnlyWhateverTheUmaskOrAnOlderFilesMode) {
  namespace fs = std::filesystem;
  const auto othersAndGroup = fs::perms::group_all | fs::perms::others_all;
  // A zero mask strips no permission bits, so a private file can come only from the mode the store
  // itself asks for. The mask belongs to the whole process, hence the restore further down.
  const mode_t oldMask = ::umask(0);
  {
    FilePreferences prefs(file, log);
    prefs.setString("IdentityNum5", "110101199001011234");
  }
  EXPECT_EQ(fs::status(file).permissions() & othersAndGroup, fs::perms::none);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A file an older build left readable to all becomes private with the next save.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  {
    FilePreferences prefs(file, log);
    prefs.setInt("los", 3);
  }
  ::umask(oldMask);
  EXPECT_EQ(fs::status(file).permissions() & othersAndGroup, fs::perms::none);

  // A link planted where the temporary file goes is not written through.
  const auto target = dir / "elsewhere.txt";
  std::ofstream(target) << "untouched";
  fs::create_symlink(target, FilePreferences::temporaryFileOf(file));
  {
    FilePreferences prefs(file, log);  // opening clears what a crash left, the link included
    // Creating the link again would throw if the name were still taken, so this line also proves
    // that opening removed the first link. The save must then fail rather than follow the link to
    // its target.
    fs::create_symlink(target, FilePreferences::temporaryFileOf(file));
    EXPECT_FALSE(prefs.save());
  }
  EXPECT_EQ(readFile(target), "untouched");
}

TEST_F(PreferencesTest, WithoutAPathTheStoreLivesInMemory) {
  FilePreferences prefs({}, log);
  prefs.setInt("los", 5);
  EXPECT_EQ(prefs.getInt("los"), 5);
  // With no path there is nothing to write, and that counts as success.
  EXPECT_TRUE(prefs.save());
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(PreferencesTest, UnwritableFolderIsReportedAndTheValueKept) {
  // A regular file stands where a folder is needed, so the write fails for every user, whatever
  // their permissions.
  std::filesystem::path blocked = dir / "blocker";
  std::ofstream(blocked) << "a file where a folder should be";
  FilePreferences inFile(blocked / "prefs.json", log);
  inFile.setInt("los", 3);
  EXPECT_EQ(inFile.getInt("los"), 3);
  EXPECT_TRUE(log.contains("could not write"));
}

TEST_F(PreferencesTest, WorldUsesItsPreferencesFile) {
  WorldOptions options = quietOptions();
  options.preferencesFile = file;
  {
    EngineWorld world(options);
    world.preferences().setInt("los", 6);
  }
  // The first world is gone by now, so the value comes from the file named in the options.
  EngineWorld world(options);
  EXPECT_EQ(world.preferences().getInt("los"), 6);
}

}  // namespace
}  // namespace jr::test
