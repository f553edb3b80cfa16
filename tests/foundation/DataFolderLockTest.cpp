// The data folder's lock against whatever a start finds at its name, and where a link puts the store at a
// start and at every save: a file of its own is locked and carries its number, and goes with the program from
// folders not the game's; anything else is refused by name where the store could be saved, and never written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/DataFolderLock.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "support/TempFolder.h"

namespace {
// The user an unprivileged start drops to when the tests run as root (who ignores file modes).
constexpr uid_t kNobody = 65534;
// What a file that is not the lock holds; it must read the same after any start.
const std::string kSomeonesData = "someone's data\n";

enum class Outcome { Held, Refused, Unlocked };
const char* kOutcomeNames[] = {"held the lock", "was refused", "played unlocked"};

struct Start {
  Outcome outcome;
  std::string text;  // the refusal, or the lines logged by a start let through
  pid_t pid;
  std::vector<bool> locked;  // which of the names asked about the start held
  std::vector<bool> marked;  // which of them held the game's first line and the start's number
  std::vector<bool> kept;    // which of them were still there once the start let go
};

// What a lock file of the game's holds for the process `pid`.
std::string lockText(pid_t pid) { return std::string(DataFolderLock::kFirstLine) + "\n" + std::to_string(pid) + "\n"; }

bool put(const std::string& path, const std::string& bytes) { return files::writeFileAtomically(path, bytes); }

std::string contents(const std::string& path) {
  std::string text;
  files::readFile(path, text);
  return text;
}

// Whether a lock on `path` is held by someone else than a fresh open of it.
bool lockedElsewhere(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return busy;
}

// Runs `body` in a process of its own, as a program of its own would, and returns what it wrote in
// `report` (or why it never did); `child` is the process.
std::string inChild(const std::function<void(std::string& report)>& body, pid_t* child = nullptr) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string report;
    body(report);
    _exit(::write(pipeFds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 4);
  }
  ::close(pipeFds[1]);
  std::string report;
  char buf[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (child) *child = pid;
  if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the process failed (status " + std::to_string(status) + "): " + report;
  return report;
}

// One start taking the lock on `folder` in a process of its own, as `uid` when given, so that its locks
// (held, or not) go with it as a program's would; `locks` are the names it is asked about.
Start startOn(const std::string& folder, const uid_t* uid, const std::vector<std::string>& locks) {
  pid_t child = -1;
  const std::string report = inChild(
      [&](std::string& out) {
        if (uid && (::setgroups(0, nullptr) != 0 || ::setgid(*uid) != 0 || ::setuid(*uid) != 0)) _exit(3);
        LogCapture log;
        std::string error;
        if (!DataFolderLock::acquire(folder, error)) {
          out = "R" + error;
          return;
        }
        std::string facts;
        for (const std::string& lock : locks) facts += lockedElsewhere(lock) ? '1' : '0';
        for (const std::string& lock : locks) facts += contents(lock) == lockText(::getpid()) ? '1' : '0';
        DataFolderLock::release();
        for (const std::string& lock : locks) facts += files::exists(lock) ? '1' : '0';
        out = (facts.substr(0, locks.size()).find('1') != std::string::npos ? "H" : "U") + facts;
        for (const std::string& line : log.lines()) out += line + "\n";
      },
      &child);
  if (report.empty() || std::string("HUR").find(report[0]) == std::string::npos) return {Outcome::Unlocked, report, child, {}, {}, {}};
  if (report[0] == 'R') return {Outcome::Refused, report.substr(1), child, {}, {}, {}};
  auto facts = [&](size_t row) {
    std::vector<bool> bits;
    for (size_t i = 0; i < locks.size(); ++i) bits.push_back(report[1 + row * locks.size() + i] == '1');
    return bits;
  };
  return {report[0] == 'H' ? Outcome::Held : Outcome::Unlocked, report.substr(1 + 3 * locks.size()), child,
          facts(0), facts(1), facts(2)};
}

struct Place {
  std::string folder;     // the data folder
  std::string lock;       // the lock's name in it
  std::string other;      // a folder beside it, for whatever is linked to
  std::string otherLock;  // the lock's name there

  // The store's file linked to one of the same name in `other`, as a player may keep it elsewhere.
  void linkStoreOut() const {
    ::symlink(files::join(other, UserDefaults::kFileName).c_str(), files::join(folder, UserDefaults::kFileName).c_str());
  }
};

enum Where { kInTheFolder = 1, kWhereTheStoreIs = 2 };

struct Case {
  const char* name;
  // Puts what the start finds at the lock's name; returns a file whose content must survive, or "".
  std::function<std::string(const Place&)> make;
  bool unprivileged;  // the start runs as a user without root's privileges
  bool needsRoot;     // only root can set the case up (a file of another user)
  Outcome expected;
  int where = kInTheFolder;  // the locks a start holds, or the one its refusal names
  const char* advice = "remove";  // what a refusal says to do with what it names
};

std::string someoneElsesFile(const std::string& path, uid_t owner, mode_t mode) {
  if (!put(path, kSomeonesData) || ::chown(path.c_str(), owner, owner) != 0 || ::chmod(path.c_str(), mode) != 0) return "";
  return path;
}

const Case kCases[] = {
    {"NothingThere", [](const Place&) { return std::string(); }, false, false, Outcome::Held},
    {"NothingThereForAUser", [](const Place&) { return std::string(); }, true, false, Outcome::Held},
    {"ALeftOverLockOfOurs", [](const Place& p) { put(p.lock, "99999\n"); return std::string(); }, false, false,
     Outcome::Held},
    {"AFolder", [](const Place& p) { files::makeFolders(p.lock); return std::string(); }, false, false,
     Outcome::Refused},
    {"ADanglingSymbolicLink",
     [](const Place& p) {
       ::symlink(files::join(p.other, "nowhere").c_str(), p.lock.c_str());
       return std::string();
     },
     false, false, Outcome::Refused},
    {"ASymbolicLinkToAFile",
     [](const Place& p) {
       const std::string target = files::join(p.other, "notes.txt");
       put(target, kSomeonesData);
       ::symlink(target.c_str(), p.lock.c_str());
       return target;
     },
     false, false, Outcome::Refused},
    {"AFifo", [](const Place& p) { ::mkfifo(p.lock.c_str(), 0600); return std::string(); }, false, false,
     Outcome::Refused},
    {"AHardLinkToAFile",
     [](const Place& p) {
       const std::string target = files::join(p.other, "notes.txt");
       put(target, kSomeonesData);
       ::link(target.c_str(), p.lock.c_str());
       return target;
     },
     false, false, Outcome::Refused},
    // A start as root once left its lock behind; the player's own starts cannot even open it.
    {"RootsPrivateFileForAUser", [](const Place& p) { return someoneElsesFile(p.lock, 0, 0600); }, true, true,
     Outcome::Refused},
    {"AUsersFileForRoot", [](const Place& p) { return someoneElsesFile(p.lock, kNobody, 0644); }, false, true,
     Outcome::Refused},
    {"AFolderThatCannotBeWritten",
     [](const Place& p) {
       ::chmod(p.folder.c_str(), 0555);
       return std::string();
     },
     true, false, Outcome::Unlocked},
    // Nothing can be saved there, whatever stands at the name.
    {"AFolderThatCannotBeWrittenWithRootsFile",
     [](const Place& p) {
       std::string kept = someoneElsesFile(p.lock, 0, 0600);
       ::chmod(p.folder.c_str(), 0555);
       return kept;
     },
     true, true, Outcome::Unlocked},
    // A store linked elsewhere is saved there, and two programs on it would save over each other.
    {"AStoreLinkedOutOfAFolderThatCannotBeWritten",
     [](const Place& p) {
       p.linkStoreOut();
       ::chmod(p.folder.c_str(), 0555);
       return std::string();
     },
     true, false, Outcome::Held, kWhereTheStoreIs},
    {"AStoreLinkedOutOfAWritableFolder", [](const Place& p) { p.linkStoreOut(); return std::string(); }, false,
     false, Outcome::Held, kInTheFolder | kWhereTheStoreIs},
    {"AStoreLinkedIntoAFolderWhoseLockNameIsTaken",
     [](const Place& p) {
       p.linkStoreOut();
       files::makeFolders(p.otherLock);
       ::chmod(p.folder.c_str(), 0555);
       return std::string();
     },
     true, false, Outcome::Refused, kWhereTheStoreIs},
    // The player's folder, where the store is linked to, is theirs: a file there is the game's only by its
    // first line.
    {"APlayersFileWhereTheStoreIsLinked",
     [](const Place& p) {
       p.linkStoreOut();
       put(p.otherLock, kSomeonesData);
       return p.otherLock;
     },
     false, false, Outcome::Refused, kWhereTheStoreIs, "move"},
    {"ALockOfTheGamesLeftWhereTheStoreIsLinked",
     [](const Place& p) {
       p.linkStoreOut();
       put(p.otherLock, lockText(99999));
       return std::string();
     },
     false, false, Outcome::Held, kInTheFolder | kWhereTheStoreIs},
    {"AStoreLinkedIntoAFolderThatCannotBeWrittenEither",
     [](const Place& p) {
       p.linkStoreOut();
       ::chmod(p.folder.c_str(), 0555);
       ::chmod(p.other.c_str(), 0555);
       return std::string();
     },
     true, false, Outcome::Unlocked, kInTheFolder | kWhereTheStoreIs},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DataFolderLockTest : public ::testing::TestWithParam<Case> {};

TEST_P(DataFolderLockTest, AStartHoldsItsOwnLockOrRefusesWhereTheStoreCouldBeSaved) {
  const Case& c = GetParam();
  const bool root = ::geteuid() == 0;
  if (c.needsRoot && !root) GTEST_SKIP() << "only root can give a file to another user, and these tests do not run as root";
  TempFolder temp("vondrel-lock");
  Place place{temp.folder("vondrel"), "", temp.folder("elsewhere"), ""};
  place.lock = files::join(place.folder, DataFolderLock::kFileName);
  place.otherLock = files::join(place.other, DataFolderLock::kFileName);
  // As root, the unprivileged start is nobody's, in nobody's folders.
  const bool drop = c.unprivileged && root;
  if (drop) {
    ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(place.folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(place.other.c_str(), kNobody, kNobody), 0);
  }
  const std::string kept = c.make(place);

  const Start start = startOn(place.folder, drop ? &kNobody : nullptr, {place.lock, place.otherLock});

  ASSERT_EQ(kOutcomeNames[static_cast<int>(start.outcome)], std::string(kOutcomeNames[static_cast<int>(c.expected)]))
      << start.text;
  const std::string& named = c.where & kInTheFolder ? place.lock : place.otherLock;
  switch (c.expected) {
    case Outcome::Held: {
      const std::vector<bool> held{bool(c.where & kInTheFolder), bool(c.where & kWhereTheStoreIs)};
      EXPECT_EQ(start.locked, held);
      EXPECT_EQ(start.marked, held);
      // The data folder is the game's and keeps its lock file; nothing of the game's stays where the store is linked.
      EXPECT_EQ(start.kept, (std::vector<bool>{held[0], false}));
      break;
    }
    case Outcome::Refused:
      EXPECT_NE(start.text.find("; " + std::string(c.advice) + " " + named + " "), std::string::npos) << start.text;
      break;
    case Outcome::Unlocked: EXPECT_NE(start.text.find("cannot be written"), std::string::npos) << start.text; break;
  }
  if (!kept.empty()) {
    EXPECT_EQ(contents(kept), kSomeonesData);
  }
  ::chmod(place.folder.c_str(), 0700);
  ::chmod(place.other.c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(AtTheLocksName, DataFolderLockTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A second program on a data folder for as long as the object lives: a process of its own that holds
// its locks until it is told to end, and then ends as the program does.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& folder) {
    int ready[2], told[2];
    if (::pipe(ready) != 0 || ::pipe(told) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(told[1]);
      std::string error;
      const char held = DataFolderLock::acquire(folder, error) ? 'H' : 'R';
      (void)!::write(ready[1], &held, 1);
      for (char c; ::read(told[0], &c, 1) > 0;) {
      }
      DataFolderLock::release();
      _exit(0);
    }
    ::close(ready[1]);
    ::close(told[0]);
    told_ = told[1];
    char held = 0;
    held_ = ::read(ready[0], &held, 1) == 1 && held == 'H';
    ::close(ready[0]);
  }
  ~OtherProgram() { end(); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  bool held() const { return held_; }
  pid_t pid() const { return pid_; }
  void end() {
    if (told_ < 0) return;
    ::close(told_);
    told_ = -1;
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  int told_ = -1;
  bool held_ = false;
};

// The number the store in `file` keeps, -1 when it cannot be read.
long long gnomesIn(const std::string& file) {
  std::string bytes;
  Dictionary values;
  if (!files::readFile(file, bytes) || !UserDefaults::parsePropertyList(bytes.data(), bytes.size(), values)) return -1;
  const Value* v = values.find("gnomes");
  return v ? v->intValue() : -1;
}

enum class There { Nothing, AnotherProgram, APlayersFile };

struct Move {
  const char* name;
  bool backup;  // the backup's link is the one moved, else the store's own
  There there;  // what holds the folder the link is moved to
};

const Move kMoves[] = {
    {"TheStoresLinkToAFolderAnotherProgramHolds", false, There::AnotherProgram},
    {"TheBackupsLinkToAFolderAnotherProgramHolds", true, There::AnotherProgram},
    {"TheStoresLinkToAFolderWithAPlayersFileAtTheLocksName", false, There::APlayersFile},
    {"TheStoresLinkToAFreeFolder", false, There::Nothing},
};

void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class DataFolderLockAtASaveTest : public ::testing::TestWithParam<Move> {};

// A program plays with its store linked into one folder; the link is moved, while it plays, into another.
// A save writes there only once this program holds that folder's lock; until then it is refused, said in
// the log, and kept in memory for the next one.
TEST_P(DataFolderLockAtASaveTest, ASaveWritesWhereALinkMovedToOnlyUnderThisProgramsLock) {
  const Move& m = GetParam();
  TempFolder temp("vondrel-lock");
  const std::string folder = temp.folder("vondrel"), first = temp.folder("first"), second = temp.folder("second");
  const std::string secondLock = files::join(second, DataFolderLock::kFileName);
  const std::string name = std::string(UserDefaults::kFileName) + (m.backup ? UserDefaults::kBackupSuffix : "");
  for (const std::string& n : {std::string(UserDefaults::kFileName), std::string(UserDefaults::kFileName) + UserDefaults::kBackupSuffix})
    ASSERT_EQ(::symlink(files::join(first, n).c_str(), files::join(folder, n).c_str()), 0);
  // The other program plays on a data folder of its own, its store linked into `second`.
  const std::string othersFolder = temp.folder("other");
  if (m.there == There::AnotherProgram) {
    ASSERT_EQ(::symlink(files::join(second, name).c_str(), files::join(othersFolder, name).c_str()), 0);
  }
  if (m.there == There::APlayersFile) {
    ASSERT_TRUE(put(secondLock, kSomeonesData));
  }

  const std::string failures = inChild([&](std::string& failed) {
    auto check = [&](bool ok, const std::string& what) {
      if (!ok) failed += what + "\n";
    };
    std::optional<OtherProgram> other;
    if (m.there == There::AnotherProgram) other.emplace(othersFolder);  // before this one holds anything
    check(!other || other->held(), "the other program holds nothing");
    std::string error;
    check(DataFolderLock::acquire(folder, error), "the start was refused: " + error);
    UserDefaults::resetStandardUserDefaults();
    UserDefaults::setStorageFolder(folder);
    UserDefaults* store = UserDefaults::standardUserDefaults();
    store->setInteger(1, "gnomes");
    check(store->synchronize(), "the first save failed");

    const std::string link = files::join(folder, name);
    ::unlink(link.c_str());
    check(::symlink(files::join(second, name).c_str(), link.c_str()) == 0, "the link cannot be moved");
    const std::string whereTo = files::join(second, name);
    const long long saved = m.backup ? 1 : 3;  // the backup there is the store as it was before the save
    store->setInteger(3, "gnomes");
    LogCapture log;
    const bool firstTry = store->synchronize();
    if (m.there == There::Nothing) {
      check(firstTry, "the save was refused");
      check(lockedElsewhere(secondLock) && contents(secondLock) == lockText(::getpid()),
            "the lock where the link leads is not this program's");
      check(gnomesIn(whereTo) == saved, "the save is not where the link leads");
    } else {
      check(!firstTry, "the save was let through");
      const std::string refusal = log.lines().empty() ? "" : log.lines().back();
      check(log.faults().size() == 1 && refusal.find("refused to save") != std::string::npos &&
                refusal.find(second) != std::string::npos,
            "the refusal in the log does not name the folder: " + refusal);
      if (other)
        check(refusal.find("(process " + std::to_string(other->pid()) + ")") != std::string::npos,
              "the refusal does not name the other program: " + refusal);
      else
        check(refusal.find("move " + secondLock + " elsewhere") != std::string::npos && contents(secondLock) == kSomeonesData,
              "the player's file was touched or is not named: " + refusal);
      check(!files::exists(whereTo) && gnomesIn(files::join(first, UserDefaults::kFileName)) == 1,
            "a refused save wrote something");
      check(store->integerForKey("gnomes") == 3 && !store->synchronize(), "the changes were dropped");
      if (other) {
        other->end();
        check(store->synchronize() && gnomesIn(whereTo) == saved, "the changes did not reach the next save");
      }
    }
    DataFolderLock::release();
    check(!files::exists(secondLock) || m.there == There::APlayersFile, "the lock file where the link leads was left");
  });
  EXPECT_EQ(failures, "");
  if (m.there == There::APlayersFile) {
    EXPECT_EQ(contents(secondLock), kSomeonesData);
  }
}

INSTANTIATE_TEST_SUITE_P(AfterALinkMoved, DataFolderLockAtASaveTest, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

// Reading writes too where it finds a store it cannot read: moved aside, the file makes way for the next
// save. Where another program holds the folder, the file is left as it is.
TEST(DataFolderLockAtAReadTest, AStoreThatCannotBeReadWhereAnotherProgramHoldsTheFolderIsLeftInPlace) {
  TempFolder temp("vondrel-lock");
  const std::string folder = temp.folder("vondrel"), first = temp.folder("first"), second = temp.folder("second");
  const std::string othersFolder = temp.folder("other"), unreadable = files::join(second, UserDefaults::kFileName);
  ASSERT_EQ(::symlink(unreadable.c_str(), files::join(othersFolder, UserDefaults::kFileName).c_str()), 0);
  ASSERT_EQ(::symlink(files::join(first, UserDefaults::kFileName).c_str(), files::join(folder, UserDefaults::kFileName).c_str()), 0);
  ASSERT_TRUE(put(unreadable, kSomeonesData));

  const std::string failures = inChild([&](std::string& failed) {
    OtherProgram other(othersFolder);
    std::string error;
    if (!other.held() || !DataFolderLock::acquire(folder, error)) failed += "a start was refused: " + error + "\n";
    const std::string link = files::join(folder, UserDefaults::kFileName);
    ::unlink(link.c_str());
    if (::symlink(unreadable.c_str(), link.c_str()) != 0) failed += "the link cannot be moved\n";
    LogCapture log;
    UserDefaults::resetStandardUserDefaults();
    UserDefaults::setStorageFolder(folder);
    UserDefaults::standardUserDefaults();
    if (!log.contains("is read as it is, nothing moved or swept")) failed += "the log does not say so\n";
  });
  EXPECT_EQ(failures, "");
  EXPECT_EQ(contents(unreadable), kSomeonesData);
}
}  // namespace
