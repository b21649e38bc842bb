#pragma once
// A length in millimetres or centimetres as the user typed it: no trailing
// zeros ("7.5", "10"). Every format's messages and labels show lengths so.
#include <string>

namespace canopex::templates {

std::string lengthText(double value);

}  // namespace canopex::templates
