// The format a file's name asks for: by the extension of the last part of
// the path, in any case, and none for a name without one.
#include <gtest/gtest.h>

#include <string>

#include "template/template_format.h"

namespace canopex::templates {
namespace {

TEST(TemplateFormats, AreFoundByTheFilesExtension) {
  struct Case {
    const char* path;
    const char* format;  // null: none
  };
  for (const Case& c : {Case{"gore.pdf", "PDF"}, Case{"out/Gore.SVG", "SVG"},
                        Case{"/tmp/a.b/gore.Dxf", "DXF"}, Case{"gore.svg.pdf", "PDF"},
                        Case{"gore.png", nullptr}, Case{"gore", nullptr},
                        Case{"plans.svg/gore", nullptr}, Case{".svg", nullptr},
                        Case{"out/.pdf", nullptr}, Case{"gore.pdf.", nullptr}}) {
    const TemplateFormat* format = formatForFile(c.path);
    ASSERT_EQ(format != nullptr, c.format != nullptr) << c.path;
    if (format) {
      EXPECT_EQ(format->name(), c.format) << c.path;
    }
  }
  EXPECT_EQ(knownTemplateExtensions(), ".pdf, .svg or .dxf");
  EXPECT_TRUE(pdfTemplateFormat().printsOnPages());
  EXPECT_FALSE(svgTemplateFormat().printsOnPages());
  EXPECT_FALSE(dxfTemplateFormat().printsOnPages());
}

}  // namespace
}  // namespace canopex::templates
