// The program refuses to start on a data folder that another running copy holds, and starts again
// once that copy is gone, even killed without a chance to clean up; a lock it cannot use is refused too,
// and one it made in a folder of the player's goes with it when it ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "foundation/DataFolderLock.h"
#include "foundation/FileSystem.h"
#include "foundation/UserDefaults.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {
using namespace std::chrono_literals;
// A start under the sanitizers on a busy machine can take long; a refusal does not.
constexpr auto kPatience = 120s;

// Starts the program on the data home `home`, its output into the file `output`.
pid_t start(const std::vector<std::string>& args, const std::string& home, const std::string& output) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.push_back(*e);
  env.push_back("XDG_DATA_HOME=" + home);
  std::vector<std::string> argv{VONDREL_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  auto pointers = [](std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
  };
  std::vector<char*> argp = pointers(argv), envp = pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// The exit status once the program ended by itself, -1 when it did not within the patience.
int waitForExit(pid_t pid) {
  for (auto deadline = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < deadline;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

int run(const std::vector<std::string>& args, const std::string& home, const std::string& output) {
  pid_t pid = start(args, home, output);
  return pid < 0 ? -1 : waitForExit(pid);
}

std::string contents(const std::string& path) {
  std::string text;
  files::readFile(path, text);
  return text;
}

// What a lock file of the game's holds for the process `pid`.
std::string lockText(pid_t pid) { return std::string(DataFolderLock::kFirstLine) + "\n" + std::to_string(pid) + "\n"; }

// Starts the program on `home` and waits until its number stands in `lock`: it holds that folder.
// Returns the program's process, or -1 (the program ended or killed) when it never did.
pid_t startHolding(const std::string& home, const std::string& lock, const std::string& output) {
  pid_t pid = start({"--headless"}, home, output);
  if (pid < 0) return -1;
  for (auto deadline = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(20ms);
    if (contents(lock) == lockText(pid)) return pid;
    if (waitpid(pid, nullptr, WNOHANG) == pid) return -1;
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Whether the process has a handler of its own for every one of `signals` (the kernel's word for it,
// as it stands in /proc), or ended.
bool catchesAll(pid_t pid, std::initializer_list<int> signals) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with("SigCgt:")) continue;
    const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
    return std::all_of(signals.begin(), signals.end(), [&](int s) { return (caught >> (s - 1)) & 1; });
  }
  return false;
}
}  // namespace

TEST(OneProgramPerDataFolderTest, ASecondStartIsRefusedUntilTheFirstIsGone) {
  TempFolder home("vondrel-one-program");
  const std::string lock = files::join(files::join(home.path(), "vondrel"), DataFolderLock::kFileName);
  pid_t first = startHolding(home.path(), lock, home.file("first.log"));
  ASSERT_GT(first, 0) << "the first program never held its data folder:\n" << contents(home.file("first.log"));

  EXPECT_EQ(run({"--headless", "--frames", "1"}, home.path(), home.file("second.log")), 1);
  const std::string refusal = contents(home.file("second.log"));
  EXPECT_NE(refusal.find("is in use by another running copy of the game (process " + std::to_string(first) + ")"),
            std::string::npos)
      << refusal;

  // Killed outright, it leaves its lock file behind but holds nothing any more.
  ASSERT_EQ(kill(first, SIGKILL), 0);
  waitpid(first, nullptr, 0);
  EXPECT_EQ(run({"--headless", "--frames", "1"}, home.path(), home.file("third.log")), 0) << contents(home.file("third.log"));
}

TEST(OneProgramPerDataFolderTest, AStartWhoseLockIsTakenByAFolderIsRefusedUntilItIsRemoved) {
  TempFolder home("vondrel-one-program");
  const std::string folder = files::join(home.path(), "vondrel");
  const std::string lock = files::join(folder, DataFolderLock::kFileName);
  ASSERT_TRUE(files::makeFolders(lock));

  EXPECT_EQ(run({"--headless", "--frames", "1"}, home.path(), home.file("refused.log")), 1);
  const std::string refusal = contents(home.file("refused.log"));
  EXPECT_NE(refusal.find("vondrel: cannot lock the data folder"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("; remove " + lock + " "), std::string::npos) << refusal;
  // Refused before the store was read, let alone saved.
  EXPECT_FALSE(files::exists(files::join(folder, "defaults.plist")));

  ASSERT_EQ(rmdir(lock.c_str()), 0);
  EXPECT_EQ(run({"--headless", "--frames", "1"}, home.path(), home.file("after.log")), 0) << contents(home.file("after.log"));
}

// Two data folders whose stores link to one file are one store: saved by two programs, each would
// save over what the other saved.
TEST(OneProgramPerDataFolderTest, ASecondStartOnAStoreLinkedFromAnotherFolderIsRefused) {
  TempFolder homes("vondrel-one-program");
  const std::string shared = homes.folder("shared");
  for (const char* home : {"a", "b"}) {
    const std::string folder = homes.folder(std::string(home) + "/vondrel");
    ASSERT_EQ(symlink(files::join(shared, UserDefaults::kFileName).c_str(),
                      files::join(folder, UserDefaults::kFileName).c_str()),
              0);
  }
  pid_t first = startHolding(homes.file("a"), files::join(shared, DataFolderLock::kFileName), homes.file("a.log"));
  ASSERT_GT(first, 0) << "the first program never held the store's folder:\n" << contents(homes.file("a.log"));

  EXPECT_EQ(run({"--headless", "--frames", "1"}, homes.file("b"), homes.file("b.log")), 1);
  const std::string refusal = contents(homes.file("b.log"));
  EXPECT_NE(refusal.find("the folder " + shared + ", where the store is saved through a link, is in use by another "
                         "running copy of the game (process " + std::to_string(first) + ")"),
            std::string::npos)
      << refusal;
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
}

// Where the store is linked to is the player's folder: a program ending as it is asked to takes its lock
// file there with it, and the data folder, which is the game's, keeps its own.
TEST(OneProgramPerDataFolderTest, AProgramAskedToEndLeavesNoLockFileWhereTheStoreIsLinked) {
  TempFolder homes("vondrel-one-program");
  const std::string player = homes.folder("player"), folder = homes.folder("home/vondrel");
  ASSERT_EQ(symlink(files::join(player, UserDefaults::kFileName).c_str(), files::join(folder, UserDefaults::kFileName).c_str()),
            0);
  const std::string playersLock = files::join(player, DataFolderLock::kFileName);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const std::string log = homes.file(std::string("program-") + strsignal(signal) + ".log");
    pid_t program = startHolding(homes.file("home"), playersLock, log);
    ASSERT_GT(program, 0) << "the program never held the player's folder:\n" << contents(log);
    // Until it has its handlers the program is still starting, and a signal ends it as a crash would.
    for (auto deadline = std::chrono::steady_clock::now() + kPatience;
         !catchesAll(program, {SIGINT, SIGTERM, SIGHUP}) && std::chrono::steady_clock::now() < deadline;)
      std::this_thread::sleep_for(20ms);
    ASSERT_EQ(kill(program, signal), 0);
    EXPECT_EQ(waitForExit(program), 0) << strsignal(signal) << "\n" << contents(log);
    EXPECT_FALSE(files::exists(playersLock)) << strsignal(signal);
    EXPECT_EQ(contents(files::join(folder, DataFolderLock::kFileName)), lockText(program)) << strsignal(signal);
  }
}
