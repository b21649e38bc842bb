#pragma once
// What every step of the template gives: its value, or the reason it refuses,
// in words for the user ("the vent is as wide as the canopy or wider"). The
// app alone turns a refusal into a message and an exit status.
#include <string>
#include <utility>
#include <variant>

namespace canopex::templates {

struct Refusal {
  std::string reason;
  // The options given can make no template of this canopy (an allowance
  // wider than the gore): a usage error, not a failure.
  bool usage = false;
};

template <typename T>
class [[nodiscard]] TemplateResult {
 public:
  TemplateResult(T value) : held_(std::move(value)) {}
  TemplateResult(Refusal refusal) : held_(std::move(refusal)) {}

  explicit operator bool() const { return std::holds_alternative<T>(held_); }
  T& operator*() { return std::get<T>(held_); }
  const T& operator*() const { return std::get<T>(held_); }
  T* operator->() { return &std::get<T>(held_); }
  const T* operator->() const { return &std::get<T>(held_); }
  const Refusal& refusal() const { return std::get<Refusal>(held_); }

 private:
  std::variant<T, Refusal> held_;
};

}  // namespace canopex::templates
