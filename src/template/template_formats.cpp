/*
 * Finds a format by a path's extension and words the list of extensions for messages. Both work
 * from one list, gathered afresh on each call and filtered by writesFiles, so the extensions
 * accepted and those announced agree.
 */
#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "template/template_format.h"

namespace canopex::templates {

namespace {

// The formats that write files, in the order the messages name them.
std::vector<std::reference_wrapper<const TemplateFormat>> formats() {
  std::vector<std::reference_wrapper<const TemplateFormat>> all;
  for (const TemplateFormat& format : {std::cref(pdfTemplateFormat()), std::cref(svgTemplateFormat()),
                                       std::cref(dxfTemplateFormat())}) {
    if (format.writesFiles()) all.push_back(format);
  }
  return all;
}

}  // namespace

const TemplateFormat* formatForFile(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // The directory is cut off first, so the dot in "a.b/gore" does not count. A name that is
  // nothing but ".svg" has its dot at 0 and names no format.
  if (dot == std::string_view::npos || dot == 0) return nullptr;
  std::string extension(name.substr(dot));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const TemplateFormat& format : formats()) {
    // The address is that of the format itself, not of an entry in the temporary list.
    if (format.extension() == extension) return &format;
  }
  return nullptr;
}

std::string knownTemplateExtensions() {
  std::string text;
  const auto all = formats();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i > 0) text += i + 1 == all.size() ? " or " : ", ";
    text += all[i].get().extension();
  }
  return text;
}

}  // namespace canopex::templates
