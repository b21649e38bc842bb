// Whole runs through the redirected paths with random answers: whatever the
// diameter, gores and spacing, every run ends with exit code 0 and the printer
// never receives more than one report.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "arithmetic/extended.h"
#include "runtime/run_time_error.h"
#include "tests/support/fake_printer.h"
#include "tests/support/in_process_run.h"
#include "tests/support/scripted_keys.h"

namespace {

using namespace canopex;

struct Draw {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::uint32_t word() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | byte();
    return value;
  }
};

// An answer from a wide range: zero, negative, subnormal, huge, fractional, any.
float drawAnswer(Draw& draw) {
  const std::uint32_t bits = draw.word();
  float value;
  switch (draw.byte() % 7) {
    case 0: return 0.0f;
    case 1: return -static_cast<float>(bits % 1000) / 8.0f;
    case 2: return std::ldexp(static_cast<float>(bits % 1024 + 1), -149);
    case 3: return std::ldexp(1.0f + static_cast<float>(bits % 256) / 256.0f, 60 + static_cast<int>(bits % 68));
    case 4: return static_cast<float>(bits % 100000) / 1000.0f;
    case 5: return static_cast<float>(bits % 200);
    default:
      std::memcpy(&value, &bits, 4);
      return std::isfinite(value) ? value : 1.0f;
  }
}

std::string typed(float value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr) + "\r";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Draw draw{data, size};
  const float diameter = drawAnswer(draw);
  const float gores = drawAnswer(draw);
  float spacing = drawAnswer(draw);
  // Keep a run to a bounded number of points: a limit of pi * diameter / 4 at
  // about this spacing (a spacing too small to move x ends the loop itself).
  const double limit = 3.14159 * static_cast<double>(diameter) / 4.0;
  if (limit > 0 && spacing > 0 && limit / static_cast<double>(spacing) > 200000.0) {
    spacing = static_cast<float>(limit / 1000.0);
  }
  const std::uint8_t options = draw.byte();
  std::string input = "k7\r" + typed(diameter) + typed(gores) + typed(spacing);
  if (options & 1) input += "k";  // the key the fallback waits for

  // A printer that works, is not there, or fails at some byte.
  testing_support::FakePrinter device;
  static const std::uint16_t failures[] = {
      0, runtime::error::DeviceUnavailable, runtime::error::OutOfPaper,
      runtime::error::DeviceTimeout, runtime::error::DeviceIoError};
  const std::uint16_t failure = failures[(options >> 1) % 5];
  device.refuseOpen = failure == runtime::error::DeviceUnavailable;
  if (failure != 0 && !device.refuseOpen) {
    device.failAtByte = draw.word() % 2000;
    device.failWith = failure;
  }
  arithmetic::selectArithmetic((options & 0x40) ? arithmetic::ArithmeticKind::Software
                                                : arithmetic::ArithmeticKind::Hardware);

  testing_support::ScriptedKeys keys;
  keys.type(input);  // redirected input: every key waiting, then the end
  if (testing_support::runInProcess(keys, device).exitCode != 0) std::abort();
  std::size_t reports = 0;
  for (std::size_t at = 0; (at = device.received.find("Parachute diameter:", at)) != std::string::npos;
       ++at) {
    ++reports;
  }
  if (reports > 1) std::abort();
  return 0;
}
