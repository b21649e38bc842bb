// The cost of a cutting template: the gore's geometry (sampling with the exact
// half-width, the simplified outline, the cut line grown by Clipper, the
// notches and the layout on the fabric) and each format written in memory from
// it, for diameter 150, 8 gores, spacing 5 on A4; whole templates for the
// heaviest inputs accepted, or refused; and the built program on the worst
// accepted input (999 cm, 3 gores, spacing 0.0025 as an A4 PDF) beside the
// same run without a template, their ratio as `ratio`. `peak_rss_mb` is the
// process's peak resident memory after the benchmark: run one benchmark a
// process (--benchmark_filter) to read it for that input alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "template/gore_template.h"
#include "template/template_format.h"
#include "tests/support/canopy_values.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace {

using namespace canopex;

templates::PageSetup a4() {
  templates::PageSetup setup;
  setup.paper = *templates::paperNamed("a4");
  return setup;
}

double peakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

void geometry(benchmark::State& state) {
  const program::CanopyData run = testing_support::canopyFor(150, 8, 5);
  for (auto _ : state) {
    auto gore = templates::makeGoreTemplate(run, {});
    benchmark::DoNotOptimize(gore);
  }
}

void format(benchmark::State& state, const templates::TemplateFormat& writer) {
  const auto gore = templates::makeGoreTemplate(testing_support::canopyFor(150, 8, 5), {});
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto written = writer.write(*gore, a4());
    bytes = written ? written->bytes.size() : 0;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// A whole template from the run's values to the file's bytes (or the refusal).
void whole(benchmark::State& state, float diameter, float gores, float spacing, double seam,
           double hem, const templates::TemplateFormat& writer) {
  const program::CanopyData run = testing_support::canopyFor(diameter, gores, spacing);
  templates::TemplateOptions options;
  options.allowances = {seam, hem};
  std::size_t bytes = 0;
  bool refused = false;
  for (auto _ : state) {
    const auto gore = templates::makeGoreTemplate(run, options);
    if (!gore) {
      refused = true;
      continue;
    }
    const auto written = writer.write(*gore, a4());
    refused = !written;
    bytes = written ? written->bytes.size() : 0;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["refused"] = refused ? 1 : 0;
  state.counters["peak_rss_mb"] = peakMegabytes();
}

BENCHMARK(geometry)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, pdf, templates::pdfTemplateFormat())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, svg, templates::svgTemplateFormat())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, dxf, templates::dxfTemplateFormat())->Unit(benchmark::kMillisecond);
// The inputs that took minutes before the sewing line was simplified.
BENCHMARK_CAPTURE(whole, d80_g6_s0_0002_pdf, 80, 6, 0.0002f, 5, 10, templates::pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(whole, d80_g1000_s0_00016_svg, 80, 1000, 0.00016f, 2, 2,
                  templates::svgTemplateFormat())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(whole, d80_g6_s0_0005_seam100_hem0_pdf, 80, 6, 0.0005f, 100, 0,
                  templates::pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(whole, d80_g6_s0_00016_seam100_hem0_pdf, 80, 6, 0.00016f, 100, 0,
                  templates::pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(whole, d999_g3_s0_0025_pdf, 999, 3, 0.0025f, 5, 10,
                  templates::pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The largest accepted: a PDF of 1326 pages with a tick every 0.03 mm, one of
// 1093 pages of a gore 196 m long and 26 cm wide, and a 196 m gore as an SVG
// and a DXF; and a PDF refused for its 3894 pages.
BENCHMARK_CAPTURE(whole, d1070_g3_s0_003_pdf, 1070, 3, 0.003f, 5, 10,
                  templates::pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(whole, d25000_g3000_s5_pdf, 25000, 3000, 5, 5, 10, templates::pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(whole, d1500_g3_s50_pdf_refused, 1500, 3, 50, 5, 10,
                  templates::pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(whole, d25000_g4_s50_svg, 25000, 4, 50, 5, 10, templates::svgTemplateFormat())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(whole, d25000_g4_s50_dxf, 25000, 4, 50, 5, 10, templates::dxfTemplateFormat())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The built program on the worst input accepted, with the PDF and without a
// template, one after the other in each iteration: `ratio` is the time with
// over the time without.
void WorstRunWithAndWithoutTheTemplate(benchmark::State& state) {
  using canopex::testing_support::ProgramRequest;
  const canopex::testing_support::ScratchDirectory scratch("canopex-template-bench");
  const auto timed = [&](bool withTemplate) {
    ProgramRequest request;
    request.input = "k100\r999\r3\r0.0025\r\r";
    request.arguments = {"--printer", "/dev/null"};
    if (withTemplate) {
      request.arguments.insert(request.arguments.end(),
                               {"--template", scratch.file("g.pdf"), "--paper", "a4"});
    }
    request.standardOutputPath = scratch.file("report.txt");
    const auto start = std::chrono::steady_clock::now();
    const int code = canopex::testing_support::runBuiltProgram(request).exitCode;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return code == 0 ? took.count() : -1.0;
  };
  double without = 0, with = 0;
  for (auto _ : state) {
    const double plain = timed(false), drawn = timed(true);
    if (plain < 0 || drawn < 0) {
      state.SkipWithError("the program did not end cleanly");
      break;
    }
    without += plain;
    with += drawn;
  }
  state.counters["without_s"] = without / static_cast<double>(state.iterations());
  state.counters["with_s"] = with / static_cast<double>(state.iterations());
  state.counters["ratio"] = without > 0 ? with / without : 0;
}
BENCHMARK(WorstRunWithAndWithoutTheTemplate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
