// The cost of a long report: diameter 1000, spacing 0.01 (78,495 points),
// written by the screen variant to redirected standard output, against a plain
// loop that prints the same lines with the standard library's formatting; and
// the same run with the software arithmetic ("NO87=").
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/program_run.h"

namespace {

using canopex::testing_support::ProgramRequest;
using canopex::testing_support::runBuiltProgram;

// A missing printer sends the report to the screen at once; the last "k" is the
// key that the fallback waits for.
const std::string answers = "k7\r1000\r8\r0.01\rk";

// One run; false when it did not end cleanly.
bool runReport(bool software) {
  ProgramRequest request;
  request.input = answers;
  request.arguments = {"--printer", "/nonexistent/lp0"};
  request.discardStandardOutput = true;  // the program's writing, not a reader's, is measured
  if (software) request.environment = {"NO87="};
  return runBuiltProgram(request).exitCode == 0;
}

void reportRuns(benchmark::State& state, bool software) {
  for (auto _ : state) {
    if (!runReport(software)) {
      state.SkipWithError("the program did not end cleanly");
      break;
    }
  }
}

void ProgramReport(benchmark::State& state) { reportRuns(state, false); }
BENCHMARK(ProgramReport)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void ProgramReportSoftwareArithmetic(benchmark::State& state) { reportRuns(state, true); }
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

// The same report on the printer: a pipe held open by a reader that takes
// every byte, as a spooler would; the screen gets only the dialogue.
void ProgramReportToPrinterPipe(benchmark::State& state) {
  ProgramRequest request;
  request.input = "k7\r1000\r8\r0.01\r";
  request.printerPipe = true;
  request.discardStandardOutput = true;
  for (auto _ : state) {
    const auto outcome = runBuiltProgram(request);
    if (outcome.exitCode != 0 || !outcome.printer.ends_with(" x = 785.4 cm,  y =   0.0 cm\r\n")) {
      state.SkipWithError("the report did not reach the printer whole");
      break;
    }
  }
}
BENCHMARK(ProgramReportToPrinterPipe)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
