// The cost of a cutting template: the gore's geometry (sampling with the exact
// half-width, the simplified outline, the cut line grown by Clipper, the
// notches and the layout on the fabric) and each format written in memory from
// it, for diameter 150, 8 gores, spacing 5 on A4; and whole templates for the
// heaviest inputs accepted, or refused, which must each be written within 2 s
// and 150 MB on the development machine. `peak_rss_mb` is the process's peak
// resident memory after the benchmark: run one benchmark a process
// (--benchmark_filter) to read it for that input alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "template/gore_template.h"
#include "template/template_format.h"
#include "tests/support/canopy_values.h"

namespace {

using namespace canopex;

PageSetup a4() {
  PageSetup setup;
  setup.paper = *paperNamed("a4");
  return setup;
}

double peakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

void geometry(benchmark::State& state) {
  const CanopyData run = testing_support::canopyFor(150, 8, 5);
  for (auto _ : state) {
    auto gore = makeGoreTemplate(run, {});
    benchmark::DoNotOptimize(gore);
  }
}

void format(benchmark::State& state, const TemplateFormat& writer) {
  const auto gore = makeGoreTemplate(testing_support::canopyFor(150, 8, 5), {});
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto written = writer.write(*gore, a4());
    bytes = written ? written->bytes.size() : 0;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// A whole template from the run's values to the file's bytes (or the refusal).
void whole(benchmark::State& state, float diameter, float gores, float spacing, double seam,
           double hem, const TemplateFormat& writer) {
  const CanopyData run = testing_support::canopyFor(diameter, gores, spacing);
  TemplateOptions options;
  options.allowances = {seam, hem};
  std::size_t bytes = 0;
  bool refused = false;
  for (auto _ : state) {
    const auto gore = makeGoreTemplate(run, options);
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
BENCHMARK_CAPTURE(format, pdf, pdfTemplateFormat())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, svg, svgTemplateFormat())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, dxf, dxfTemplateFormat())->Unit(benchmark::kMillisecond);
// The inputs that took minutes before the sewing line was simplified.
BENCHMARK_CAPTURE(whole, d80_g6_s0_0002_pdf, 80, 6, 0.0002f, 5, 10, pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(whole, d80_g1000_s0_00016_svg, 80, 1000, 0.00016f, 5, 10, svgTemplateFormat())
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(whole, d80_g6_s0_0005_seam100_hem0_pdf, 80, 6, 0.0005f, 100, 0,
                  pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(whole, d80_g6_s0_00016_seam100_hem0_pdf, 80, 6, 0.00016f, 100, 0,
                  pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(whole, d999_g3_s0_0025_pdf, 999, 3, 0.0025f, 5, 10, pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)->Iterations(1);
// The largest accepted: a PDF of 1326 pages with a tick every 0.03 mm, one of
// 1093 pages of a gore 196 m long and 26 cm wide, and a 196 m gore as an SVG
// and a DXF; and a PDF refused for its 3894 pages.
BENCHMARK_CAPTURE(whole, d1070_g3_s0_003_pdf, 1070, 3, 0.003f, 5, 10, pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(whole, d25000_g3000_s5_pdf, 25000, 3000, 5, 5, 10, pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(whole, d1500_g3_s50_pdf_refused, 1500, 3, 50, 5, 10, pdfTemplateFormat())
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(whole, d25000_g4_s50_svg, 25000, 4, 50, 5, 10, svgTemplateFormat())
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(whole, d25000_g4_s50_dxf, 25000, 4, 50, 5, 10, dxfTemplateFormat())
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
