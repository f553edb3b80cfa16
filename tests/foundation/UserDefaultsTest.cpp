// The defaults store on disk: reopening, interrupted and failed saves, corrupt files, typed reads.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "support/TempFolder.h"

namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class UserDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = root_.file("store");
    UserDefaults::setStorageFolder(folder_);
    UserDefaults::resetStandardUserDefaults();
  }
  void TearDown() override { UserDefaults::resetStandardUserDefaults(); }
  // A fresh store read from disk, as on the next start of the program.
  UserDefaults* reopen() {
    UserDefaults::resetStandardUserDefaults();
    return UserDefaults::standardUserDefaults();
  }
  TempFolder root_{"vondrel-defaults"};
  std::string folder_;
};
}  // namespace

TEST_F(UserDefaultsTest, ValuesSurviveAReopen) {
  UserDefaults* d = UserDefaults::standardUserDefaults();
  Dictionary slot{{"name", "Ann"},
                  {"lvlsLocked", Dictionary{{"1", 1}, {"2", 0}}},
                  {"powerups", Array{"Boots", "Shield"}},
                  {"lastRanchTime", 1700000000LL},
                  {"debt", -42},
                  {"receipt", Data{0, 1, 2, 255}},
                  {"when", Date{1700000000.0}},
                  {"ratio", 0.1},
                  {"ranchUnlocked", true}};
  EXPECT_TRUE(d->setObject(slot, "profile1"));
  d->setInteger(1, "current");
  d->setFloat(0.3f, "MusicVolume");
  d->setBool(true, "flag");
  d->setInteger(9, "gone");
  d->removeObjectForKey("gone");
  ASSERT_TRUE(d->synchronize());
  EXPECT_EQ(slurp(d->filePath()).rfind("<?xml", 0), 0u);

  d = reopen();
  EXPECT_EQ(d->objectForKey("profile1"), Value(slot));
  EXPECT_EQ(d->integerForKey("current"), 1);
  EXPECT_EQ(d->floatForKey("MusicVolume"), 0.3f);
  EXPECT_TRUE(d->boolForKey("flag"));
  EXPECT_FALSE(d->hasObjectForKey("gone"));
  EXPECT_TRUE(d->objectForKey("gone").isNone());

  // The second save keeps the first one as the backup.
  d->setInteger(2, "current");
  ASSERT_TRUE(d->synchronize());
  Dictionary backup;
  std::string bytes = slurp(d->backupPath());
  ASSERT_TRUE(UserDefaults::parsePropertyList(bytes.data(), bytes.size(), backup));
  EXPECT_EQ(backup.intForKey("current"), 1);
  EXPECT_EQ(reopen()->integerForKey("current"), 2);
}

TEST_F(UserDefaultsTest, SaveInterruptedBeforeTheRenameLeavesTheOldData) {
  UserDefaults* d = UserDefaults::standardUserDefaults();
  d->setInteger(1, "current");
  ASSERT_TRUE(d->synchronize());
  d->setInteger(2, "current");
  files::setInterruptBeforeRenameForTesting(d->filePath());
  {
    LogCapture log;
    EXPECT_FALSE(d->synchronize());
    EXPECT_TRUE(log.contains("failed to save"));
  }
  files::setInterruptBeforeRenameForTesting("");
  EXPECT_EQ(folderEntries(folder_).size(), 3u);  // the store, its backup and the written temporary
  EXPECT_EQ(reopen()->integerForKey("current"), 1);
  // The half-done temporary is cleared away on load; the store and its backup remain.
  EXPECT_EQ(folderEntries(folder_), (std::vector<std::string>{"defaults.plist", "defaults.plist.backup"}));
}

TEST_F(UserDefaultsTest, CorruptFileIsKeptAsideAndTheBackupLoads) {
  UserDefaults* d = UserDefaults::standardUserDefaults();
  d->setInteger(1, "current");
  ASSERT_TRUE(d->synchronize());
  d->setInteger(2, "current");
  ASSERT_TRUE(d->synchronize());
  const std::string garbage = "<?xml version=\"1.0\"?><plist><dict><key>current</key><integ";
  spit(d->filePath(), garbage);

  LogCapture log;
  d = reopen();
  EXPECT_EQ(d->integerForKey("current"), 1);
  EXPECT_TRUE(log.contains("loaded the backup"));
  std::vector<std::string> names = folderEntries(folder_);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "defaults.plist.backup");
  EXPECT_EQ(names[1].rfind("defaults.plist.unreadable-", 0), 0u);
  EXPECT_EQ(slurp(folder_ + "/" + names[1]), garbage);

  // The next save puts a good file back and leaves the backup and the kept file alone.
  ASSERT_TRUE(d->synchronize());
  EXPECT_EQ(reopen()->integerForKey("current"), 1);
  EXPECT_EQ(folderEntries(folder_).size(), 3u);
}

TEST_F(UserDefaultsTest, UnreadableStoreWithoutBackupIsLoggedNotLost) {
  ASSERT_TRUE(files::makeFolders(folder_));
  // A root that is not a dictionary is no store of ours either.
  const std::string notOurs = "<?xml version=\"1.0\"?><plist><array><integer>1</integer></array></plist>";
  spit(folder_ + "/defaults.plist", notOurs);
  LogCapture log;
  UserDefaults* d = UserDefaults::standardUserDefaults();
  EXPECT_FALSE(d->hasObjectForKey("current"));
  EXPECT_TRUE(log.contains("starting empty"));
  std::vector<std::string> names = folderEntries(folder_);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(slurp(folder_ + "/" + names[0]), notOurs);
}

TEST_F(UserDefaultsTest, WrongTypesReadAsAbsentAndObjectsAreRefused) {
  UserDefaults* d = UserDefaults::standardUserDefaults();
  d->setObject("42", "string");
  d->setObject(Dictionary{{"a", 1}}, "dict");
  d->setObject(Data{1}, "data");
  for (const char* key : {"string", "dict", "data", "missing"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(d->integerForKey(key), 0);
    EXPECT_EQ(d->floatForKey(key), 0.0f);
    EXPECT_FALSE(d->boolForKey(key));
  }
  d->setFloat(2.75f, "real");
  d->setBool(true, "yes");
  EXPECT_EQ(d->integerForKey("real"), 2);
  EXPECT_EQ(d->floatForKey("yes"), 1.0f);
  EXPECT_EQ(*d->objectForKey("string").asString(), "42");

  struct Thing : Object {};
  Ref<Thing> thing = Ref<Thing>::adopt(new Thing);
  LogCapture log;
  EXPECT_FALSE(d->setObject(Value(thing.get()), "thing"));
  EXPECT_FALSE(d->setObject(Dictionary{{"inner", Array{1, Value(thing.get())}}}, "dict"));
  EXPECT_EQ(log.count("not a property list"), 2u);
  EXPECT_FALSE(d->hasObjectForKey("thing"));
  EXPECT_EQ(d->objectForKey("dict"), Value(Dictionary{{"a", 1}}));
}

TEST_F(UserDefaultsTest, FailedWriteIsReportedAndTheChangesKept) {
  spit(root_.file("blocker"), "a file where the folder should be");
  UserDefaults::setStorageFolder(root_.file("blocker/store"));
  UserDefaults* d = reopen();
  d->setInteger(3, "current");
  LogCapture log;
  EXPECT_FALSE(d->synchronize());
  EXPECT_FALSE(d->synchronize());  // still unsaved, so it tries again
  EXPECT_EQ(log.count("failed to save"), 2u);
  EXPECT_EQ(d->integerForKey("current"), 3);
}

TEST_F(UserDefaultsTest, StoreTooLargeToLoadIsRefusedAtSaveAndTheOldOneKept) {
  UserDefaults* d = UserDefaults::standardUserDefaults();
  d->setInteger(1, "current");
  ASSERT_TRUE(d->synchronize());
  // Three bytes of data take four in the file, so this store is past what a start reads.
  ASSERT_TRUE(d->setObject(Data(UserDefaults::kMaxFileSize / 4 * 3 + 1024 * 1024, 7), "receipt"));
  d->setInteger(2, "current");
  {
    LogCapture log;
    EXPECT_FALSE(d->synchronize());
    EXPECT_TRUE(log.contains("failed to save"));
  }
  EXPECT_EQ(folderEntries(folder_), (std::vector<std::string>{"defaults.plist"}));

  // Once the store shrinks it saves again, with the changes made meanwhile.
  d->removeObjectForKey("receipt");
  ASSERT_TRUE(d->synchronize());
  d = reopen();
  EXPECT_EQ(d->integerForKey("current"), 2);
  EXPECT_FALSE(d->hasObjectForKey("receipt"));
}

TEST_F(UserDefaultsTest, ValueNestedDeeperThanAStartReadsIsRefused) {
  auto nested = [](int levels) {
    Value v(true);
    for (int i = 0; i < levels; ++i) v = Value(Array{v});
    return v;
  };
  UserDefaults* d = UserDefaults::standardUserDefaults();
  ASSERT_TRUE(d->setObject(nested(199), "deepest"));
  LogCapture log;
  EXPECT_FALSE(d->setObject(nested(200), "deeper"));
  EXPECT_TRUE(log.contains("nested deeper"));
  ASSERT_TRUE(d->synchronize());
  d = reopen();
  EXPECT_EQ(d->objectForKey("deepest"), nested(199));
  EXPECT_FALSE(d->hasObjectForKey("deeper"));
}

TEST_F(UserDefaultsTest, AnotherProgramStartingMidSaveLeavesThatSaveWhole) {
  UserDefaults* d = UserDefaults::standardUserDefaults();
  d->setInteger(1, "current");
  ASSERT_TRUE(d->synchronize());
  int go[2], done[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The second program: starts on the same store while the first is between writing its
    // temporary file and renaming it, then saves a change of its own.
    close(go[1]);
    close(done[0]);
    char c = 0;
    if (read(go[0], &c, 1) != 1) _exit(1);
    UserDefaults* other = reopen();
    other->setInteger(5, "other");
    bool ok = other->integerForKey("current") == 1 && other->synchronize();
    _exit(write(done[1], ok ? "y" : "n", 1) == 1 ? 0 : 1);
  }
  close(go[0]);
  close(done[1]);
  char childSaved = 0;
  files::setBeforeRenameForTesting([&](const std::string& path) {
    if (path != d->filePath()) return;
    ASSERT_EQ(write(go[1], "g", 1), 1);
    ASSERT_EQ(read(done[0], &childSaved, 1), 1);
  });
  d->setInteger(2, "current");
  EXPECT_TRUE(d->synchronize());
  files::setBeforeRenameForTesting({});
  close(go[1]);
  close(done[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(childSaved, 'y');
  EXPECT_EQ(reopen()->integerForKey("current"), 2);
  EXPECT_EQ(folderEntries(folder_), (std::vector<std::string>{"defaults.plist", "defaults.plist.backup"}));
}

TEST_F(UserDefaultsTest, SymlinkedStoreIsUpdatedThroughItsLink) {
  const std::string elsewhere = root_.file("synced");
  ASSERT_TRUE(files::makeFolders(folder_));
  ASSERT_TRUE(files::makeFolders(elsewhere));
  const std::string link = folder_ + "/defaults.plist";
  const std::string target = elsewhere + "/vondrel.plist";
  ASSERT_EQ(symlink("../synced/vondrel.plist", link.c_str()), 0);
  auto isLink = [&] {
    struct stat st;
    return lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  };
  auto stored = [](const std::string& path) {
    std::string bytes = slurp(path);
    Dictionary values;
    UserDefaults::parsePropertyList(bytes.data(), bytes.size(), values);
    return values.intForKey("current");
  };

  // The first save fills the link's missing target, the second keeps the first as the backup.
  UserDefaults* d = UserDefaults::standardUserDefaults();
  d->setInteger(1, "current");
  ASSERT_TRUE(d->synchronize());
  d->setInteger(2, "current");
  ASSERT_TRUE(d->synchronize());
  EXPECT_TRUE(isLink());
  EXPECT_EQ(stored(target), 2);
  EXPECT_EQ(stored(d->backupPath()), 1);
  EXPECT_EQ(folderEntries(elsewhere), (std::vector<std::string>{"vondrel.plist"}));

  // A damaged target is kept aside beside itself; the backup loads and the next save refills the
  // target, the link still in place.
  spit(target, "<plist><dict><key>current</key>");
  d = reopen();
  EXPECT_EQ(d->integerForKey("current"), 1);
  ASSERT_TRUE(d->synchronize());
  EXPECT_TRUE(isLink());
  EXPECT_EQ(stored(target), 1);
  std::vector<std::string> names = folderEntries(elsewhere);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1].rfind("vondrel.plist.unreadable-", 0), 0u);
}

namespace {
struct stat statOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st;
}
int storedCurrent(const std::string& path) {
  std::string bytes = slurp(path);
  Dictionary values;
  return UserDefaults::parsePropertyList(bytes.data(), bytes.size(), values) ? int(values.intForKey("current")) : -1;
}
}  // namespace

// The file in place that this program read or wrote is the good store: it becomes the backup under
// a second name, without being read again, whether it was loaded or written by the save before.
TEST_F(UserDefaultsTest, TheStoreItKnowsBecomesTheBackupWithoutACopy) {
  UserDefaults* d = UserDefaults::standardUserDefaults();
  d->setInteger(1, "current");
  ASSERT_TRUE(d->synchronize());
  d = reopen();
  for (int current = 2; current <= 3; ++current) {
    SCOPED_TRACE(current);
    const struct stat before = statOf(d->filePath());
    d->setInteger(current, "current");
    ASSERT_TRUE(d->synchronize());
    const struct stat backup = statOf(d->backupPath());
    EXPECT_EQ(backup.st_ino, before.st_ino);
    EXPECT_EQ(backup.st_dev, before.st_dev);
    EXPECT_NE(statOf(d->filePath()).st_ino, before.st_ino);
    EXPECT_EQ(storedCurrent(d->backupPath()), current - 1);
    EXPECT_EQ(storedCurrent(d->filePath()), current);
  }
  EXPECT_EQ(folderEntries(folder_), (std::vector<std::string>{"defaults.plist", "defaults.plist.backup"}));
}

// A file someone else changed after the store read it is read and checked before it becomes the
// backup, whether it was replaced or written where it stands.
TEST_F(UserDefaultsTest, AStoreFileChangedSinceItWasReadIsCheckedFirst) {
  struct Case {
    const char* what;
    bool inPlace;
    std::string bytes;
    bool broken;
    int backup;  // what the backup holds after the save: a broken file leaves the one before
  };
  const std::string otherStore = UserDefaults::serializePropertyList(Dictionary{{"current", 7}, {"pad", "xxxxxxxx"}});
  const Case cases[] = {
      {"replaced by a broken file", false, "<plist><dict><key>current</key>", true, 0},
      {"written in place, broken", true, "<plist><dict><key>current</key>", true, 0},
      {"written in place, another good store", true, otherStore, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserDefaults* d = reopen();
    d->setInteger(0, "current");
    ASSERT_TRUE(d->synchronize());
    d->setInteger(1, "current");
    ASSERT_TRUE(d->synchronize());
    d = reopen();
    if (c.inPlace) {
      spit(d->filePath(), c.bytes);
    } else {
      spit(d->filePath() + ".new", c.bytes);
      ASSERT_EQ(rename((d->filePath() + ".new").c_str(), d->filePath().c_str()), 0);
    }
    const bool broken = c.broken;
    LogCapture log;
    d->setInteger(2, "current");
    ASSERT_TRUE(d->synchronize());
    EXPECT_EQ(log.contains("not a readable store"), broken);
    EXPECT_EQ(storedCurrent(d->backupPath()), c.backup);
    EXPECT_EQ(storedCurrent(d->filePath()), 2);
    EXPECT_NE(statOf(d->backupPath()).st_ino, statOf(d->filePath()).st_ino);
    std::vector<std::string> names = folderEntries(folder_);
    ASSERT_EQ(names.size(), broken ? 3u : 2u);
    if (broken) {
      EXPECT_EQ(slurp(folder_ + "/" + names[2]), c.bytes);
      ASSERT_EQ(unlink((folder_ + "/" + names[2]).c_str()), 0);
    }
  }
}

// A backup on another file system cannot be a second name of the store: it is a copy, as before.
TEST_F(UserDefaultsTest, ABackupOnAnotherFileSystemIsACopy) {
  char pattern[] = "/dev/shm/vondrel-backup-XXXXXX";
  if (!files::isDirectory("/dev/shm") || !mkdtemp(pattern)) GTEST_SKIP() << "no second file system to try";
  const std::string elsewhere = pattern;
  struct Cleanup {
    std::string folder;
    ~Cleanup() { std::filesystem::remove_all(folder); }
  } cleanup{elsewhere};
  ASSERT_TRUE(files::makeFolders(folder_));
  if (statOf(elsewhere).st_dev == statOf(folder_).st_dev) GTEST_SKIP() << "/dev/shm is on the same file system";
  const std::string target = elsewhere + "/backup.plist";
  ASSERT_EQ(symlink(target.c_str(), (folder_ + "/defaults.plist.backup").c_str()), 0);

  UserDefaults* d = UserDefaults::standardUserDefaults();
  d->setInteger(1, "current");
  ASSERT_TRUE(d->synchronize());
  d = reopen();
  d->setInteger(2, "current");
  LogCapture log;
  ASSERT_TRUE(d->synchronize());
  EXPECT_FALSE(log.contains("could not refresh"));
  EXPECT_EQ(storedCurrent(target), 1);
  EXPECT_EQ(storedCurrent(d->filePath()), 2);
  EXPECT_EQ(folderEntries(elsewhere), std::vector<std::string>{"backup.plist"});
}

TEST(UserDefaultsParse, TextHoldingANulByteLoadsInsteadOfAborting) {
  const char xml[] = "<plist><dict><key>name</key><string>A\0B</string></dict></plist>";
  Dictionary d;
  ASSERT_TRUE(UserDefaults::parsePropertyList(xml, sizeof xml - 1, d));
  EXPECT_EQ(d.stringForKey("name"), "A");
}
