/*
 * Writes through the port and resizes by the test act on one shared model, and a resize is
 * reported when the port is next asked.
 */
#pragma once
// layer: terminal
// A terminal port whose bytes go straight into a terminal model, counted.
#include <cstddef>
#include <string_view>

#include "terminal/terminal_port.h"
#include "tests/support/terminal_model.h"

namespace canopex::testing_support {

class ModelTerminalPort final : public terminal::TerminalPort {
 public:
  explicit ModelTerminalPort(TerminalModel& model) : model_(model) {}
  void write(const char* bytes, std::size_t size) noexcept override {
    model_.feed(std::string_view(bytes, size));
    written += size;
    ++writes;
  }
  terminal::TerminalSize size() override { return {model_.rows(), model_.columns()}; }
  // Asking clears the flag, so two resizes before one ask are reported once.
  bool resizedSinceAsked() override {
    const bool was = resized;
    resized = false;
    return was;
  }
  void resize(int rows, int columns) {
    model_.resize(rows, columns);
    resized = true;
  }

  std::size_t written = 0;
  int writes = 0;
  bool resized = false;

 private:
  // Not owned: the caller's model must outlive the port.
  TerminalModel& model_;
};

}  // namespace canopex::testing_support
