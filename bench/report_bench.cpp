// The cost of a long report: diameter 1000, spacing 0.01 (78,495 points),
// written by the screen variant to redirected standard output, against a plain
// loop that prints the same lines with the standard library's formatting; and
// the same run with the software arithmetic ("NO87=").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A missing printer sends the report to the screen at once; the last "k" is the
// key that the fallback waits for.
const std::string answers = "k7\r1000\r8\r0.01\rk";

void runProgram(bool software) {
  char inputPath[] = "/tmp/canopex-bench-XXXXXX";
  const int input = ::mkstemp(inputPath);
  ::unlink(inputPath);
  if (::write(input, answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) {
    std::abort();
  }
  ::lseek(input, 0, SEEK_SET);
  const int output = ::open("/dev/null", O_WRONLY);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_adddup2(&actions, output, 1);
  std::vector<std::string> words = {CANOPEX_BINARY, "--printer", "/nonexistent/lp0"};
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    if (!std::string_view(*entry).starts_with("NO87=")) environment.emplace_back(*entry);
  }
  if (software) environment.emplace_back("NO87=");
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  // No controlling terminal, so that the run draws no screen anywhere.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t child;
  if (::posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) {
    std::abort();
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input);
  ::close(output);
  int status;
  ::waitpid(child, &status, 0);
}

void ProgramReport(benchmark::State& state) {
  for (auto _ : state) runProgram(false);
}
BENCHMARK(ProgramReport)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void ProgramReportSoftwareArithmetic(benchmark::State& state) {
  for (auto _ : state) runProgram(true);
}
BENCHMARK(ProgramReportSoftwareArithmetic)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same lines from a plain loop in binary32 and the C library's formatting.
void PlainLoopReport(benchmark::State& state) {
  FILE* out = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    const float pi = 3.14159f, diameter = 1000.0f, gores = 8.0f, spacing = 0.01f;
    const float limit = diameter * pi / 4.0f;
    std::size_t points = 0;
    for (float x = 0.0f; x < limit; x += spacing) {
      const float y = std::sin(pi / 2.0f + x * 2.0f / diameter) / (gores * 2.0f) * diameter * pi;
      std::fprintf(out, " x = %5.1f cm,  y = %5.1f cm\r\n", static_cast<double>(x),
                   static_cast<double>(y));
      ++points;
    }
    std::fprintf(out, " x = %5.1f cm,  y =   0.0 cm\r\n", static_cast<double>(limit));
    benchmark::DoNotOptimize(points);
  }
  std::fclose(out);
}
BENCHMARK(PlainLoopReport)->Unit(benchmark::kMillisecond);

}  // namespace
