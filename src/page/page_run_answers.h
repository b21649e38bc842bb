#pragma once
// The answers of the page's last run, for the heading of its printable report:
// each number with the seven significant digits a Single is shown with, without
// trailing zeros or an exponent ("100", "7.5", "0.01").
#include <string>

#include "arithmetic/single.h"
#include "program/canopy_data.h"

namespace canopex::page {

std::string answerText(arithmetic::Single value);

// "WEIGHT\tDIAMETER\tGORES\tSPACING"
std::string runAnswers(const program::CanopyData& data);

}  // namespace canopex::page
