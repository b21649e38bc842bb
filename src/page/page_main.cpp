// The browser build's entry: one run over the page's devices, wired as every
// run is (run/run.h), and what the run left for the template, which a module
// of its own makes (page_template_main.cpp). The page's glue
// (web/glue/page_api.js) calls these functions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "page/page_run_answers.h"
#include "run/run.h"
#include "terminal/terminal_display.h"
#include "web/page_input_wait.h"
#include "web/page_key_source.h"
#include "web/page_pause.h"
#include "web/page_printer.h"
#include "web/page_terminal_port.h"

namespace {

using namespace canopex;

// What the run left for the template.
run::RunRecord lastRun;

// The page's console is the terminal: nothing is redirected to standard output.
class NoStandardOutput final : public console::ByteSink {
 public:
  void write(std::string_view) override {}
  void flush() override {}
};

}  // namespace

extern "C" {

// One run of the program; its exit status.
int canopex_page_run() {
  web::PageTerminalPort port;
  terminal::TerminalDisplay display(port, terminal::GlyphEncoding::Utf8);
  web::PageKeySource keys;
  web::PagePrinter printer;
  NoStandardOutput noStandardOutput;
  run::RunDevices devices{
      .display = display,
      .keys = keys,
      .standardOutput = noStandardOutput,
      .printer = printer,
      .streams = {},
      .pause = web::pauseForPage,
      .inputWaits = web::tellPageInputWait,
  };
  devices.handBackTerminal = [&] { display.handBack(); };
  lastRun = {};
  return run::runProgram(devices, lastRun);
}

int canopex_page_report_completed() { return lastRun.reportCompleted ? 1 : 0; }

// The last run's weight, diameter, gores and spacing, tab-separated.
const char* canopex_page_run_answers() {
  static std::string answers;
  answers = page::runAnswers(lastRun.data);
  return answers.c_str();
}

// The last run's variables as their bits, in the order of program::CanopyData,
// for the template's module (page_template_main.cpp), which makes the
// template from them.
const std::uint32_t* canopex_page_run_data() {
  static std::uint32_t bits[7];
  const program::CanopyData& data = lastRun.data;
  const arithmetic::Single values[] = {data.pi,      data.weight, data.diameter, data.gores,
                                       data.spacing, data.x,      data.y};
  for (std::size_t i = 0; i < 7; ++i) bits[i] = values[i].bits;
  return bits;
}

}  // extern "C"
