// The cost of a cutting template for diameter 150, 8 gores, spacing 5 on A4:
// the gore's geometry (sampling with the exact half-width, the cut line grown
// by Clipper) and each format written in memory from it, and the two together
// for the PDF, the heaviest.
#include <benchmark/benchmark.h>

#include <variant>

#include "template/gore_template.h"
#include "template/template_format.h"
#include "tests/support/canopy_values.h"

namespace {

using namespace canopex;

CanopyData run150() { return testing_support::canopyFor(150, 8, 5); }

PageSetup a4() {
  PageSetup setup;
  setup.paper = *paperNamed("a4");
  return setup;
}

void geometry(benchmark::State& state) {
  const CanopyData run = run150();
  for (auto _ : state) {
    auto gore = makeGoreTemplate(run, {});
    benchmark::DoNotOptimize(gore);
  }
}

void format(benchmark::State& state, const TemplateFormat& writer) {
  const GoreTemplate gore = std::get<GoreTemplate>(makeGoreTemplate(run150(), {}));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const WrittenTemplate written = writer.write(gore, a4());
    bytes = written.bytes.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void wholePdf(benchmark::State& state) {
  for (auto _ : state) {
    const GoreTemplate gore = std::get<GoreTemplate>(makeGoreTemplate(run150(), {}));
    const WrittenTemplate written = pdfTemplateFormat().write(gore, a4());
    benchmark::DoNotOptimize(written.bytes.data());
  }
}

BENCHMARK(geometry)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, pdf, pdfTemplateFormat())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, svg, svgTemplateFormat())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, dxf, dxfTemplateFormat())->Unit(benchmark::kMillisecond);
BENCHMARK(wholePdf)->Unit(benchmark::kMillisecond);

}  // namespace
