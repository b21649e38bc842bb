#pragma once
// One run of the program over the devices it is given: the console on the
// display, the keys and standard output, the printer writer on the printer
// device, and the end of the run that hands everything back. main gives it the
// terminal or the redirected streams, the page's entry (page_main.cpp) the
// page's devices; tests and fuzz targets give it memory devices. The state of
// the run (error trap, error record) lives only here.
#include <functional>
#include <string>

#include "console/console.h"
#include "console/input_wait.h"
#include "console/keys/key_source.h"
#include "console/print/byte_sink.h"
#include "console/screen/display.h"
#include "printer/printer_device.h"
#include "program/canopy_data.h"
#include "runtime/standard_streams.h"

namespace canopex::run {

struct RunDevices {
  console::Display& display;
  console::KeySource& keys;
  console::ByteSink& standardOutput;
  printer::PrinterDevice& printer;
  // Whether standard input and output are the console.
  runtime::StandardStreams streams;
  // The "NO87=" value to show before the first statement, when not empty.
  std::string echo = {};
  // The real terminal under the display, when there is one: taken over just
  // before the first statement, handed back at the end of the run (after the
  // console's own hand-back and flush). Empty without a terminal.
  std::function<void()> takeOverTerminal = nullptr;
  std::function<void()> handBackTerminal = nullptr;
  // The brief pause of the run's end, long enough for keys still being
  // pressed to arrive and be discarded (the system's sleep on the console,
  // the page's turn in the browser); empty: none, for keys held in memory.
  std::function<void()> pause = nullptr;
  // Told when the run starts and ends waiting for a key or a line (the page's
  // state line); empty: nobody is told.
  console::InputWaitNotice inputWaits = nullptr;
};

// Runs the program from its first line to whichever ending it reaches, with
// everything handed back, and gives the exit code.
[[nodiscard]] int runProgram(const RunDevices& devices);

// What the run used and how far it got, for the work that follows it.
struct RunRecord {
  program::CanopyData data;
  bool reportCompleted = false;
};
[[nodiscard]] int runProgram(const RunDevices& devices, RunRecord& record);

}  // namespace canopex::run
