// The cost of a cutting template for diameter 150, 8 gores, spacing 5 on A4:
// the gore's geometry (sampling with the exact half-width, the cut line grown
// by Clipper) and each format written in memory from it, the PDF's pages
// recorded as text instead of drawn, and the geometry with the PDF together,
// the heaviest.
#include <benchmark/benchmark.h>

#include "template/gore_template.h"
#include "template/pdf/pdf_pages.h"
#include "template/pdf/recorded_drawing.h"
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
  const GoreTemplate gore = *makeGoreTemplate(run150(), {});
  std::size_t bytes = 0;
  for (auto _ : state) {
    const TemplateResult<WrittenTemplate> written = writer.write(gore, a4());
    bytes = written->bytes.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void recordedPdf(benchmark::State& state) {
  const GoreTemplate gore = *makeGoreTemplate(run150(), {});
  const Tiling tiling = *tilePdfPages(gore, a4());
  std::size_t bytes = 0;
  for (auto _ : state) {
    RecordedDrawing drawing(gore.titleLines.front());
    drawPdfPages(gore, a4(), tiling, drawing);
    bytes = drawing.serialized().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void wholePdf(benchmark::State& state) {
  for (auto _ : state) {
    const GoreTemplate gore = *makeGoreTemplate(run150(), {});
    const TemplateResult<WrittenTemplate> written = pdfTemplateFormat().write(gore, a4());
    benchmark::DoNotOptimize(written->bytes.data());
  }
}

BENCHMARK(geometry)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, pdf, pdfTemplateFormat())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, svg, svgTemplateFormat())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(format, dxf, dxfTemplateFormat())->Unit(benchmark::kMillisecond);
BENCHMARK(recordedPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(wholePdf)->Unit(benchmark::kMillisecond);

}  // namespace
