// The long report (1 g, diameter 1000, 6 gores, spacing 0.01) through the node
// build against the native program, both with "NO87=" (the node build has no
// other arithmetic): standard output redirected to a file, the missing printer
// sending the report to it. The ratio of the two is the web build's cost; node's
// own start (node -e 0) is measured beside them, for the ratio without it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace {

using canopex::testing_support::ProgramRequest;
using canopex::testing_support::runBuiltProgram;

const canopex::testing_support::ScratchDirectory& scratch() {
  static const canopex::testing_support::ScratchDirectory directory("canopex-node-bench");
  return directory;
}

void longReport(benchmark::State& state, std::vector<std::string> command) {
  ProgramRequest request;
  request.command = std::move(command);
  request.input = "k1\r1000\r6\r0.01\rk";
  request.arguments = {"--printer", "/nonexistent/lp0"};
  request.standardOutputPath = scratch().file("report.txt");
  request.environment = {"NO87="};
  for (auto _ : state) {
    if (runBuiltProgram(request).exitCode != 0) {
      state.SkipWithError("the program did not end cleanly");
      break;
    }
  }
}

void NativeLongReport(benchmark::State& state) { longReport(state, {}); }
BENCHMARK(NativeLongReport)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void NodeBuildLongReport(benchmark::State& state) {
  longReport(state, {"node", "--no-experimental-fetch", CANOPEX_NODE_PROGRAM});
}
BENCHMARK(NodeBuildLongReport)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void NodeStart(benchmark::State& state) {
  ProgramRequest request;
  request.command = {"node", "--no-experimental-fetch", "-e", "0"};
  for (auto _ : state) {
    if (runBuiltProgram(request).exitCode != 0) {
      state.SkipWithError("node did not end cleanly");
      break;
    }
  }
}
BENCHMARK(NodeStart)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
