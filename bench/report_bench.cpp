// The cost of a long report: diameter 1000, spacing 0.01 (78,495 points),
// written by the screen variant to standard output redirected to a file, against
// a plain loop that prints the same lines with long double arithmetic and
// printf; the same run with the software arithmetic ("NO87="), on the screen
// path and on the printer; and the report on the printer, a pipe or a file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace {

using canopex::testing_support::ProgramRequest;
using canopex::testing_support::runBuiltProgram;

// A missing printer sends the report to the screen at once; the last "k" is the
// key that the fallback waits for.
const std::string answers = "k7\r1000\r8\r0.01\rk";

// Standard output of every run goes to a file here, as a user's redirection would.
const canopex::testing_support::ScratchDirectory& scratch() {
  static const canopex::testing_support::ScratchDirectory directory("canopex-bench");
  return directory;
}

// One run; false when it did not end cleanly.
bool runReport(bool software) {
  ProgramRequest request;
  request.input = answers;
  request.arguments = {"--printer", "/nonexistent/lp0"};
  request.standardOutputPath = scratch().file("report.txt");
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
BENCHMARK(ProgramReport)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void ProgramReportSoftwareArithmetic(benchmark::State& state) { reportRuns(state, true); }
BENCHMARK(ProgramReportSoftwareArithmetic)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// The loop a user would write instead: the report's lines from long double
// arithmetic, the C library's sine and printf, into a file. The variables are
// binary32 like the program's, so that x takes the same 78,495 steps.
void PlainLoopReport(benchmark::State& state) {
  const std::string path = scratch().file("plain.txt");
  for (auto _ : state) {
    FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
      state.SkipWithError("cannot write the plain loop's file");
      break;
    }
    const long double pi = 3.14159f, diameter = 1000.0f, gores = 8.0f;
    const float spacing = 0.01f;
    const auto toSingle = [](long double value) {
      return static_cast<double>(static_cast<float>(value));
    };
    std::fprintf(out, "Parachute diameter: %3.0f cm\r\n", toSingle(diameter));
    std::fprintf(out, "No. of gores:        %2.0f\r\n", toSingle(gores));
    std::fprintf(out, "Shroud lines: %3.0f - %3.0f cm    \r\n", toSingle(diameter * 1.1f),
                 toSingle(diameter * 1.4f));
    std::fprintf(out, "\r\nRate of descent         Fauna weight\r\n");
    const std::pair<const char*, long double> rates[] = {
        {"Slow  ", 0.06384f}, {"Medium", 0.07968f}, {"Fast  ", 0.09606f}};
    for (const auto& [rate, loading] : rates) {
      std::fprintf(out, "%s                   %4.0f gram\r\n", rate,
                   toSingle(diameter * diameter * loading / 4));
    }
    std::fprintf(out, "\r\n");
    const long double limit = diameter * pi / 4;
    std::size_t points = 0;
    for (float x = 0.0f; x < limit; x = static_cast<float>(static_cast<long double>(x) + spacing)) {
      const long double y = std::sin(pi / 2 + x * 2.0L / diameter) / (gores * 2) * diameter * pi;
      std::fprintf(out, " x = %5.1f cm,  y = %5.1f cm\r\n", static_cast<double>(x), toSingle(y));
      ++points;
    }
    std::fprintf(out, " x = %5.1f cm,  y =   0.0 cm\r\n", toSingle(limit));
    std::fclose(out);
    benchmark::DoNotOptimize(points);
  }
}
BENCHMARK(PlainLoopReport)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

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

// The same report on a printer that is a file (made anew for each run, as the
// printer file is appended to), standard output to a file as above.
void ProgramReportToPrinterFile(benchmark::State& state) {
  const std::string printer = scratch().file("printer.txt");
  ProgramRequest request;
  request.input = "k7\r1000\r8\r0.01\r";
  request.arguments = {"--printer", printer};
  request.standardOutputPath = scratch().file("dialogue.txt");
  for (auto _ : state) {
    std::remove(printer.c_str());
    if (runBuiltProgram(request).exitCode != 0) {
      state.SkipWithError("the program did not end cleanly");
      return;
    }
  }
  std::ifstream file(printer, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!text.ends_with(" x = 785.4 cm,  y =   0.0 cm\r\n")) {
    state.SkipWithError("the report did not reach the printer file whole");
  }
}
BENCHMARK(ProgramReportToPrinterFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The same on the printer with the software arithmetic ("NO87=").
void ProgramReportToPrinterPipeSoftwareArithmetic(benchmark::State& state) {
  ProgramRequest request;
  request.input = "k7\r1000\r8\r0.01\r";
  request.printerPipe = true;
  request.discardStandardOutput = true;
  request.environment = {"NO87="};
  for (auto _ : state) {
    const auto outcome = runBuiltProgram(request);
    if (outcome.exitCode != 0 || !outcome.printer.ends_with(" x = 785.4 cm,  y =   0.0 cm\r\n")) {
      state.SkipWithError("the report did not reach the printer whole");
      break;
    }
  }
}
BENCHMARK(ProgramReportToPrinterPipeSoftwareArithmetic)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
