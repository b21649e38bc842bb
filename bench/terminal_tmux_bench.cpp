// The long report (1 g, diameter 1000, 6 gores, spacing 0.01) on a real
// terminal: a private tmux server (its own socket, no configuration file),
// as a user's terminal would drain it, not a reader that takes every byte at
// once. Each iteration starts a server for the program and one for each
// `cat`, and stops each by its process id.
//
// Counters, each a median (or the ratio of medians) over the iterations of
// one run:
// - against_cat: the time from the key that starts the report to the end of
//   the run, against `cat` of the report's text in a pane of the same size
//   (from the key that starts it to its end);
// - cpu_against_file: the program's processor time (user + system, from
//   getrusage of the waited process, as the shell's `time` reports it) on the
//   terminal, against its time for the same run with both standard streams
//   redirected to files; each also split into user and system time (the split
//   is the kernel's sampling at clock ticks, the sum is exact);
// - cat_cpu_ms: cat's own processor time for the report's text, and
//   same_bytes_cat_cpu_ms for the very bytes the program sent (recorded from
//   the pane): what passing them through the pseudo-terminal costs a plain
//   writer, next to what the program spends on it and everything else;
// - bytes_per_text_byte: the bytes the pane received from the program from
//   that key on (tmux pipe-pane), against those `cat` sent it.
// Every report line must reach the scrollback once, in order, or the
// benchmark fails.
//
// Arguments: the pane's rows, and whether the key labels are on (Ctrl+T).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tmux_session.h"

namespace canopex {
namespace {

using testing_support::commandOutput;
using testing_support::fileText;
using testing_support::shellQuoted;
using Clock = std::chrono::steady_clock;

// The answers up to the printer's failure notice; its key starts the report.
const std::vector<std::string> answers = {"1", "1000", "6", "0.01"};
constexpr const char* startKey = "k";

const testing_support::ScratchDirectory& scratch() {
  static const testing_support::ScratchDirectory directory("canopex-tmux-bench");
  return directory;
}

std::size_t fileSize(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

// Seconds of processor time as `time` wrote them ("user system").
struct ProcessorTime {
  double user = -1;
  double system = -1;
  bool known() const { return user >= 0 && system >= 0; }
  double total() const { return user + system; }
};

ProcessorTime processorTime(const std::string& path) {
  std::istringstream text(fileText(path));
  ProcessorTime time;
  if (!(text >> time.user >> time.system)) return {};
  return time;
}

// The report as text (LF line ends): what the redirected run wrote after the
// printer's notice, the same lines the screen shows.
const std::string& reportText() {
  static const std::string text = [] {
    const std::string input = "x1\r1000\r6\r0.01\rk";
    std::ofstream(scratch().file("answers")) << input;
    const std::string out = scratch().file("redirected.txt");
    std::system(("cd " + shellQuoted(scratch().path()) + " && " + testing_support::programShellCommand() +
                 " --printer /dev/full < answers > redirected.txt 2>/dev/null")
                    .c_str());
    std::string all = fileText(out);
    const std::string notice = "HIT ANY KEY TO CONTINUE\r\n";
    const std::size_t start = all.find(notice);
    if (start == std::string::npos) return std::string();
    std::string report;
    for (std::size_t at = start + notice.size(); at < all.size(); ++at) {
      if (all[at] != '\r') report += all[at];
    }
    std::ofstream(scratch().file("report.txt")) << report;
    return report;
  }();
  return text;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    all.push_back(line);
  }
  return all;
}

// A tmux server of its own running one pane; stopped by its process id.
class PrivateTmux {
 public:
  PrivateTmux(int rows, const std::string& command) {
    static int count = 0;
    socket_ = "canopex-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
    tmux("-f /dev/null start-server \\; set -g history-limit 500000 \\; new-session -d -x 80 -y " +
         std::to_string(rows) + " -s run " + shellQuoted(command));
    pid_ = std::atoi(tmux("display-message -p -t run '#{pid}'").c_str());
  }
  ~PrivateTmux() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int attempt = 0; attempt < 200 && ::kill(pid_, 0) == 0; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  PrivateTmux(const PrivateTmux&) = delete;
  PrivateTmux& operator=(const PrivateTmux&) = delete;

  bool started() const { return pid_ > 0; }
  std::string tmux(const std::string& arguments) {
    return commandOutput("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
  }
  void keys(const std::string& names) { tmux("send-keys -t run " + names); }
  void type(const std::string& text) { tmux("send-keys -t run -l -- " + shellQuoted(text)); }
  bool awaitText(const std::string& text) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      if (tmux("capture-pane -p -t run").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // What the pane receives from now on, appended to `path`.
  void recordInto(const std::string& path) { tmux("pipe-pane -t run " + shellQuoted("cat >> " + path)); }
  std::vector<std::string> scrollbackAndScreen() { return lines(tmux("capture-pane -p -S - -t run")); }

 private:
  std::string socket_;
  int pid_ = -1;
};

// Blocks until the pane's command writes its end mark into the pipe.
void awaitEnd(const std::string& fifo) { (void)fileText(fifo); }

// What one terminal run measured; `seconds` < 0 when it failed.
struct PaneRun {
  double seconds = -1;
  ProcessorTime processor;
  std::size_t bytes = 0;
  bool everyLine = false;
};

// After the pane's bytes stop growing, their count.
std::size_t settledSize(const std::string& path) {
  std::size_t size = fileSize(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::size_t now = fileSize(path);
    if (now == size) break;
    size = now;
  }
  return size;
}

PaneRun programInPane(int rows, bool labels) {
  const std::string fifo = scratch().file("end");
  ::unlink(fifo.c_str());
  ::mkfifo(fifo.c_str(), 0600);
  const std::string bytes = scratch().file("program-bytes");
  ::unlink(bytes.c_str());
  const std::string cpu = scratch().file("program-cpu");
  ::unlink(cpu.c_str());
  PrivateTmux tmux(rows, "bash -c " + shellQuoted("TIMEFORMAT='%3U %3S'; { time LC_ALL=C.UTF-8 " +
                                                 testing_support::programShellCommand() +
                                                 " --printer /dev/full 2>/dev/null; } 2>" + shellQuoted(cpu) +
                                                 "; echo end > " + shellQuoted(fifo) + "; exec sleep 600"));
  PaneRun run;
  if (!tmux.started() || !tmux.awaitText("CANOPEX")) return run;
  tmux.recordInto(bytes);
  tmux.type("x");
  if (!tmux.awaitText("Fauna weight")) return run;
  if (labels) tmux.keys("C-t");
  for (const std::string& answer : answers) {
    tmux.type(answer);
    tmux.keys("Enter");
  }
  if (!tmux.awaitText("HIT ANY KEY")) return run;
  const std::size_t before = settledSize(bytes);
  const auto start = Clock::now();
  tmux.type(startKey);
  awaitEnd(fifo);
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.processor = processorTime(cpu);
  run.bytes = settledSize(bytes) - before;
  // Every report line once, in order: the report's lines are a run of the
  // pane's history and screen.
  // (The blank lines before its first line are left out: the screen's
  // cursor was below the notice.)
  const std::vector<std::string> report = lines(reportText());
  const auto first = std::find_if(report.begin(), report.end(), [](const std::string& line) { return !line.empty(); });
  const std::vector<std::string> shown = tmux.scrollbackAndScreen();
  run.everyLine = first != report.end() && std::search(shown.begin(), shown.end(), first, report.end()) != shown.end();
  return run;
}

// `cat` of `file` in a pane of its own.
PaneRun catInPane(int rows, const std::string& file) {
  const std::string fifo = scratch().file("end");
  ::unlink(fifo.c_str());
  ::mkfifo(fifo.c_str(), 0600);
  const std::string bytes = scratch().file("cat-bytes");
  ::unlink(bytes.c_str());
  const std::string cpu = scratch().file("cat-cpu");
  ::unlink(cpu.c_str());
  PrivateTmux tmux(rows, "bash -c " + shellQuoted("stty -echo; read -r line; TIMEFORMAT='%3U %3S'; { time cat " +
                                                 shellQuoted(file) + "; } 2>" +
                                                 shellQuoted(cpu) + "; echo end > " + shellQuoted(fifo) +
                                                 "; exec sleep 600"));
  PaneRun run;
  if (!tmux.started()) return run;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the shell is at its read
  tmux.recordInto(bytes);
  const std::size_t before = settledSize(bytes);
  const auto start = Clock::now();
  tmux.keys("Enter");
  awaitEnd(fifo);
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.processor = processorTime(cpu);
  run.bytes = settledSize(bytes) - before;
  run.everyLine = true;
  return run;
}

// The program's processor time for the same run with both streams redirected.
ProcessorTime processorToFile() {
  const std::string cpu = scratch().file("file-cpu");
  ::unlink(cpu.c_str());
  std::system(("cd " + shellQuoted(scratch().path()) + " && bash -c " +
               shellQuoted("TIMEFORMAT='%3U %3S'; { time " + testing_support::programShellCommand() +
                           " --printer /dev/full < answers > to-file.txt 2>/dev/null; } 2>file-cpu"))
                  .c_str());
  return processorTime(cpu);
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void LongReportInTmux(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool labels = state.range(1) != 0;
  if (std::system("tmux -V >/dev/null 2>&1") != 0) {
    state.SkipWithError("tmux is not installed");
    return;
  }
  if (reportText().empty()) {
    state.SkipWithError("no report from the redirected run");
    return;
  }
  std::vector<double> program, cat, bytes, catBytes;
  std::vector<double> processor, user, system, toFile, fileUser, fileSystem, catProcessor, sameBytesProcessor;
  for (auto _ : state) {
    const PaneRun shown = programInPane(rows, labels);
    // The bytes the program sent, kept before the next run records its own.
    const std::string sent = scratch().file("program-bytes-sent");
    std::rename(scratch().file("program-bytes").c_str(), sent.c_str());
    const PaneRun text = catInPane(rows, scratch().file("report.txt"));
    const PaneRun same = catInPane(rows, sent);
    const ProcessorTime file = processorToFile();
    if (shown.seconds < 0 || text.seconds < 0 || same.seconds < 0 || !shown.processor.known() ||
        !text.processor.known() || !same.processor.known() || !file.known()) {
      state.SkipWithError("a run did not complete");
      return;
    }
    if (!shown.everyLine) {
      state.SkipWithError("the scrollback misses report lines");
      return;
    }
    program.push_back(shown.seconds);
    cat.push_back(text.seconds);
    processor.push_back(shown.processor.total());
    user.push_back(shown.processor.user);
    system.push_back(shown.processor.system);
    toFile.push_back(file.total());
    fileUser.push_back(file.user);
    fileSystem.push_back(file.system);
    catProcessor.push_back(text.processor.total());
    sameBytesProcessor.push_back(same.processor.total());
    bytes.push_back(static_cast<double>(shown.bytes));
    catBytes.push_back(static_cast<double>(text.bytes));
  }
  state.counters["program_ms"] = 1000 * median(program);
  state.counters["cat_ms"] = 1000 * median(cat);
  state.counters["against_cat"] = median(program) / median(cat);
  state.counters["cpu_ms"] = 1000 * median(processor);
  state.counters["cpu_user_ms"] = 1000 * median(user);
  state.counters["cpu_sys_ms"] = 1000 * median(system);
  state.counters["file_cpu_ms"] = 1000 * median(toFile);
  state.counters["file_user_ms"] = 1000 * median(fileUser);
  state.counters["file_sys_ms"] = 1000 * median(fileSystem);
  state.counters["cpu_against_file"] = median(processor) / median(toFile);
  // What writing the text, and the program's own bytes, costs cat itself.
  state.counters["cat_cpu_ms"] = 1000 * median(catProcessor);
  state.counters["same_bytes_cat_cpu_ms"] = 1000 * median(sameBytesProcessor);
  state.counters["bytes_per_text_byte"] = median(bytes) / median(catBytes);
}
BENCHMARK(LongReportInTmux)
    ->ArgNames({"rows", "labels"})
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({25, 1})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace canopex
