/*
 * Lays numbers out as plain decimals, placing the point by the rounded digits' length and
 * exponent, and joins four of a run's with tabs.
 */
#include "page/page_run_answers.h"

#include "numbers/decimal_digits.h"

namespace canopex::page {

std::string answerText(arithmetic::Single value) {
  numbers::ShortDecimal decimal = numbers::toShortDecimal(value);
  // Comes before any layout, since rounding can change both length and exponent.
  numbers::roundDigits(decimal, 7);
  std::string digits(decimal.digits.data(), static_cast<std::size_t>(decimal.length));
  std::string text;
  if (decimal.isZero()) {
    text = "0";
  } else if (decimal.exponent >= 0) {
    text = digits + std::string(static_cast<std::size_t>(decimal.exponent), '0');
  } else if (const int before = decimal.length + decimal.exponent; before > 0) {
    // 7.5 is digits "75" with exponent -1, so before is 1; 0.01 is "1" with exponent -2, so before
    // is -1 and one zero follows the point.
    text = digits.substr(0, static_cast<std::size_t>(before)) + "." +
           digits.substr(static_cast<std::size_t>(before));
  } else {
    text = "0." + std::string(static_cast<std::size_t>(-before), '0') + digits;
  }
  return decimal.negative ? "-" + text : text;
}

std::string runAnswers(const program::CanopyData& data) {
  return answerText(data.weight) + "\t" + answerText(data.diameter) + "\t" +
         answerText(data.gores) + "\t" + answerText(data.spacing);
}

}  // namespace canopex::page
