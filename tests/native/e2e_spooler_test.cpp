// Printing through a real spooler: a private CUPS scheduler of the test's own
// (in the foreground, on its own port of 127.0.0.1, with its own spool, state
// and log folders), a raw queue whose device is a socket served by the test,
// and the program printing with `lp`. The listener keeps every byte of every
// job, as a network printer on port 9100 would take it. Where CUPS cannot be
// started, the tests say so and are skipped.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/expected_dialogue.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using namespace testing_support;
using Clock = std::chrono::steady_clock;

// A TCP port on 127.0.0.1 that was free a moment ago.
int freePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = -1;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(probe);
  return port;
}

// The printer on the other side of the queue: takes connections on its own
// port and keeps what each one sent, until it closed. The kernel queues a
// connection and its bytes until they are read, so the test reads them when
// it waits for the jobs, without a thread of its own.
class JobListener {
 public:
  JobListener() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(socket_, 4) == 0 &&
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~JobListener() {
    for (const auto& open : open_) ::close(open.fd);
    ::close(socket_);
  }
  JobListener(const JobListener&) = delete;
  JobListener& operator=(const JobListener&) = delete;
  int port() const { return port_; }

  // The jobs received whole so far, waiting up to `limit` for `count` of them.
  std::vector<std::string> awaitJobs(std::size_t count, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (jobs_.size() < count && Clock::now() < deadline) {
      std::vector<pollfd> fds = {{socket_, POLLIN, 0}};
      for (const auto& open : open_) fds.push_back({open.fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
      for (std::size_t i = fds.size(); i-- > 1;) {
        if (fds[i].revents == 0) continue;
        char buffer[65536];
        const ssize_t n = ::read(open_[i - 1].fd, buffer, sizeof buffer);
        if (n > 0) {
          open_[i - 1].bytes.append(buffer, static_cast<std::size_t>(n));
        } else {
          ::close(open_[i - 1].fd);
          jobs_.push_back(std::move(open_[i - 1].bytes));
          open_.erase(open_.begin() + static_cast<long>(i - 1));
        }
      }
      if ((fds[0].revents & POLLIN) != 0) {
        const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) open_.push_back({connection, {}});
      }
    }
    return jobs_;
  }

 private:
  struct Connection {
    int fd;
    std::string bytes;
  };
  int socket_ = -1;
  int port_ = -1;
  std::vector<Connection> open_;
  std::vector<std::string> jobs_;
};

// A scheduler of the test's own, stopped by its process id at the end.
class PrivateCups {
 public:
  PrivateCups() : scratch_("canopex-cups") {
    const bool clients = commandOutput("for c in lp lpadmin lpstat; do command -v $c; done | wc -l") == "3\n";
    if (::access("/usr/sbin/cupsd", X_OK) != 0 || !clients) {
      problem_ = "CUPS is not installed (packages cups, cups-client)";
      return;
    }
    if (::getpwnam("lp") == nullptr) {
      problem_ = "there is no user 'lp' for the scheduler's jobs";
      return;
    }
    port_ = freePort();
    const std::string root = scratch_.path();
    // The jobs run as lp, which must reach the spool below this folder.
    ::chmod(root.c_str(), 0755);
    for (const char* folder : {"conf", "spool", "spool/tmp", "state", "cache", "log"}) {
      ::mkdir((root + "/" + folder).c_str(), 0755);
    }
    std::ofstream(root + "/conf/cupsd.conf")
        << "Listen 127.0.0.1:" << port_ << "\n"
        << "ServerName 127.0.0.1\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
        << "</Policy>\n";
    std::ofstream(root + "/conf/cups-files.conf")
        << "User lp\nGroup lp\nSystemGroup root\n"
        << "ServerRoot " << root << "/conf\nRequestRoot " << root << "/spool\n"
        << "TempDir " << root << "/spool/tmp\nStateDir " << root << "/state\n"
        << "CacheDir " << root << "/cache\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
        << "AccessLog " << root << "/log/access_log\nErrorLog " << root << "/log/error_log\n"
        << "PageLog " << root << "/log/page_log\nFileDevice No\n";

    const std::string conf = root + "/conf/cupsd.conf";
    const std::string files = root + "/conf/cups-files.conf";
    const char* argv[] = {"cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (root + "/log/output").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    if (::posix_spawn(&pid_, "/usr/sbin/cupsd", &actions, &attributes, const_cast<char**>(argv),
                      environ) != 0) {
      pid_ = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ < 0) {
      problem_ = "cupsd could not be started";
      return;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        problem_ = "cupsd ended at its start: " + fileText(root + "/log/output") +
                   fileText(root + "/log/error_log");
        return;
      }
      if (commandOutput("lpstat -h " + server() + " -r 2>/dev/null").starts_with("scheduler is running")) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    problem_ = "cupsd did not answer on " + server();
  }

  ~PrivateCups() {
    if (pid_ < 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }

  // Empty when the scheduler runs; otherwise why it does not.
  const std::string& problem() const { return problem_; }
  std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string errorLog() const { return fileText(scratch_.file("log/error_log")); }
  // Where the scheduler keeps its jobs' documents (d* files).
  std::string spoolFolder() const { return scratch_.file("spool"); }

  // A raw queue: the job's bytes go to the device unchanged.
  bool addRawQueue(const std::string& name, int devicePort) const {
    return std::system(("lpadmin -h " + server() + " -p " + name + " -v socket://127.0.0.1:" +
                        std::to_string(devicePort) + " -E >/dev/null 2>&1")
                           .c_str()) == 0;
  }

 private:
  ScratchDirectory scratch_;
  int port_ = -1;
  pid_t pid_ = -1;
  std::string problem_;
};

const std::string answers60 = "k7\r60\r8\r5\r";

ProgramOutcome reference() {
  ProgramRequest request;
  request.input = answers60;
  request.printerPipe = true;
  return runBuiltProgram(request);
}

ProgramOutcome printWith(const std::string& printer, const std::string& input) {
  ProgramRequest request;
  request.input = input;
  request.arguments = {"--printer", printer};
  return runBuiltProgram(request);
}

class SpoolerRun : public testing::Test {
 protected:
  void SetUp() override {
    if (!cups_.problem().empty()) FAIL() << "no private CUPS scheduler: " << cups_.problem();
    ASSERT_GT(listener_.port(), 0);
    ASSERT_TRUE(cups_.addRawQueue("canopex-test", listener_.port())) << cups_.errorLog();
  }

  PrivateCups cups_;
  JobListener listener_;
};

TEST_F(SpoolerRun, TheQueueDeliversExactlyTheReportAndTheScreenShowsNoWordOfLp) {
  const ProgramOutcome working = reference();
  const ProgramOutcome outcome =
      printWith("|lp -h " + cups_.server() + " -d canopex-test", answers60);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.standardOutput, working.standardOutput);
  EXPECT_NE(outcome.standardError.find("request id is canopex-test-"), std::string::npos)
      << outcome.standardError;
  const auto jobs = listener_.awaitJobs(1, std::chrono::seconds(60));
  ASSERT_EQ(jobs.size(), 1u) << cups_.errorLog();
  EXPECT_EQ(jobs[0], working.printer);
}

TEST_F(SpoolerRun, AQueueThatDoesNotExistGivesTheFallbackAndLpsMessageAfterTheRun) {
  const ProgramOutcome working = reference();
  const ProgramOutcome outcome =
      printWith("|lp -h " + cups_.server() + " -d no-such-queue", answers60 + "k");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.standardOutput,
            working.standardOutput + notice + crlf("") + crlf("") + working.printer);
  EXPECT_TRUE(outcome.standardError.starts_with("lp: ")) << outcome.standardError;
}

// Processes other than this one whose environment holds `mark`.
int processesMarked(const std::string& mark) {
  int found = 0;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return -1;
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    if (std::atoi(entry->d_name) == ::getpid()) continue;
    const std::string environment = fileText(std::string("/proc/") + entry->d_name + "/environ");
    if (('\0' + environment).find('\0' + mark + '\0') != std::string::npos) ++found;
  }
  ::closedir(proc);
  return found;
}

int linesOf(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Runs printing through lp, each killed at a random moment of its short life
// (the report of some 1.9 MB takes it a few tens of milliseconds, lp longer)
// by SIGTERM, SIGHUP, SIGINT or SIGKILL in turn: a run killed before its
// report has ended starts no lp, and one killed after it leaves lp the whole
// report, so every job the queue completes is the whole report, and no
// document in the spool is cut short. CANOPEX_KILLED_RUNS sets how many runs
// (20).
TEST_F(SpoolerRun, ARunKilledAtAnyMomentSubmitsTheWholeReportOrNothing) {
  const char* asked = std::getenv("CANOPEX_KILLED_RUNS");
  const int runs = asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : 20;
  const std::string answers = "k100\r80\r6\r0.001\r";
  ProgramRequest whole;
  whole.input = answers;
  whole.printerPipe = true;
  const std::string report = runBuiltProgram(whole).printer;
  ASSERT_GT(report.size(), 1'000'000u);

  ScratchDirectory marks("canopex-killed-runs");
  const std::string mark = "CANOPEX_KILLED_RUN=" + std::to_string(::getpid());
  std::vector<std::string> environmentText = childEnvironment({"NO87="}, {mark});
  std::vector<char*> envp = spawnArray(environmentText);
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> moment(0, 80);
  const int signals[] = {SIGTERM, SIGHUP, SIGINT, SIGKILL};
  for (int run = 0; run < runs; ++run) {
    const int input = ::memfd_create("canopex-answers", MFD_CLOEXEC);
    ASSERT_GE(input, 0);
    ASSERT_EQ(::write(input, answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
    ::lseek(input, 0, SEEK_SET);
    std::vector<std::string> words = programCommand();
    words.push_back("--printer");
    words.push_back("|: > " + shellQuoted(marks.file("started-" + std::to_string(run))) +
                    "; exec lp -h " + cups_.server() + " -d canopex-test -t run-" + std::to_string(run));
    std::vector<char*> argv = spawnArray(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(input);
    ASSERT_EQ(spawned, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    ::kill(pid, signals[run % 4]);
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
  }
  int started = 0;
  for (int run = 0; run < runs; ++run) {
    started += ::access(marks.file("started-" + std::to_string(run)).c_str(), F_OK) == 0;
  }
  // Every lp left to go on has ended, and the queue has sent every job it
  // completes to the listener, which reads meanwhile.
  const std::string queue = " -h " + cups_.server() + " canopex-test";
  std::vector<std::string> jobs;
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  while (Clock::now() < deadline) {
    jobs = listener_.awaitJobs(static_cast<std::size_t>(runs) + 1, std::chrono::seconds(1));
    if (processesMarked(mark) == 0 &&
        linesOf(commandOutput("lpstat -W not-completed -o" + queue + " 2>/dev/null")) == 0) {
      break;
    }
  }
  EXPECT_EQ(processesMarked(mark), 0) << "lp still runs";
  EXPECT_EQ(commandOutput("lpstat -W not-completed -o" + queue + " 2>/dev/null"), "");
  const int completed = linesOf(commandOutput("lpstat -W completed -o" + queue + " 2>/dev/null"));
  jobs = listener_.awaitJobs(static_cast<std::size_t>(completed), std::chrono::seconds(30));
  std::printf("%d runs (seed %u): %d started lp, %d jobs completed, %zu delivered\n", runs, seed,
              started, completed, jobs.size());
  EXPECT_LE(completed, started);
  EXPECT_EQ(jobs.size(), static_cast<std::size_t>(completed)) << cups_.errorLog();
  for (const std::string& job : jobs) {
    EXPECT_EQ(job.size(), report.size()) << "a job cut short";
    EXPECT_TRUE(job == report) << "a job that is not the report";
  }
  // The documents the scheduler kept: whole, each of them.
  if (DIR* spool = ::opendir(cups_.spoolFolder().c_str())) {
    while (const dirent* entry = ::readdir(spool)) {
      if (entry->d_name[0] != 'd') continue;
      struct stat document {};
      ASSERT_EQ(::stat((cups_.spoolFolder() + "/" + entry->d_name).c_str(), &document), 0);
      EXPECT_EQ(static_cast<std::size_t>(document.st_size), report.size()) << entry->d_name;
    }
    ::closedir(spool);
  }
}

}  // namespace
}  // namespace canopex::native
