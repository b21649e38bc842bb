#pragma once
// The template of the page's last run, from the page's template fields: the
// command line they stand for, and the template made in memory.
#include <string_view>

#include "run/command_line.h"
#include "run/run.h"
#include "run/template_after_run.h"

namespace canopex {

// The template's options as the page's fields hold them ("" for the default).
struct PageOptions {
  const char* paper;
  const char* seam;
  const char* hem;
  const char* vent;
  const char* units;  // "mm" or "in"
};
// The command line that the page's options stand for.
CommandLine templateLine(const PageOptions& options);

// The template of `run` as `kind` ("pdf", "svg" or "dxf"), or why not.
TemplateResult<MadeTemplate> pageTemplate(std::string_view kind, const PageOptions& options,
                                          const RunRecord& run);

}  // namespace canopex
