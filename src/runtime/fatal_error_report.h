#pragma once
// The report of an error that ends the run, as one string of bytes:
// CR LF, the text, " in line N of module NAME at address SSSS:OOOO", CR LF.
#include <string>

#include "runtime/error_record.h"

namespace canopex::runtime {

// The name field of the program's module, always printed whole.
inline constexpr char moduleName[] = "GLEVA2  ";

std::string fatalErrorReport(const ErrorRecord& record);

}  // namespace canopex::runtime
