// The template as one SVG sheet of the gore's size plus the border, in
// millimetres, for cutting machines and drawing programs: each kind of line in
// an element of its own, found by its id, and the text as text.
#include <algorithm>
#include <cmath>
#include <string>

#include "template/sheet.h"
#include "template/template_format.h"
#include "template/length_text.h"
#include "template/pattern_styles.h"
#include "template/svg_number.h"
#include "template/svg_text.h"

namespace canopex::templates {

namespace {

// Each corner goes through the sheet and is written in absolute coordinates, so a triangle becomes
// "M x y L x y L x y Z". The closing Z draws the last edge: the polygon need not repeat its first
// corner.
std::string pathData(const Sheet& sheet, const Polygon& polygon) {
  std::string d;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const SheetPoint p = sheet.at(polygon[i]);
    d += (i == 0 ? "M" : " L") + svgNumber(p.x) + " " + svgNumber(p.y);
  }
  return d + " Z";
}

// The extra text goes in just after the closing quote of y2, as it stands: it must begin with a
// space and be well-formed attributes already. Without it the line takes its stroke from the group
// around it.
std::string lineElement(const Sheet& sheet, const PatternLine& line,
                        const std::string& extra = "") {
  const SheetPoint a = sheet.at(line.from), b = sheet.at(line.to);
  return "<line x1=\"" + svgNumber(a.x) + "\" y1=\"" + svgNumber(a.y) + "\" x2=\"" +
         svgNumber(b.x) + "\" y2=\"" + svgNumber(b.y) + "\"" + extra + "/>\n";
}

// A turned text rotates about its own anchor, given as the centre in rotate(angle x y); without
// that centre it would swing about the page's origin. An angle of 90 gives rotate(-90.000 x y),
// which reads upwards.
std::string textElement(const Sheet& sheet, const PatternText& text) {
  const SheetPoint p = sheet.at(text.at);
  const std::string x = svgNumber(p.x), y = svgNumber(p.y);
  // The sheet's y runs down: a text that reads up from +v turns back.
  const std::string turn = text.angle == 0 ? std::string()
                                           : " transform=\"rotate(" + svgNumber(-text.angle) +
                                                 " " + x + " " + y + ")\"";
  return "<text x=\"" + x + "\" y=\"" + y + "\" font-size=\"" + svgNumber(text.size) + "\"" +
         turn + ">" + svgEscaped(text.text) + "</text>\n";
}

constexpr std::size_t notchesAPath = 1000;

class SvgFormat final : public TemplateFormat {
 public:
  std::string_view name() const override { return "SVG"; }
  std::string_view extension() const override { return ".svg"; }

  TemplateResult<WrittenTemplate> write(const GoreTemplate& gore,
                                        const PageSetup& setup) const override {
    // Of the setup only the margin counts here, as the border round the gore; paper and overlap
    // play no part in a single sheet.
    const Sheet sheet = sheetFor(gore, setup.marginMm);
    // The same two strings give the size in mm and the viewBox, which makes one user unit one
    // millimetre. Every coordinate, font size and stroke width below relies on that for the gore
    // to come out at full size.
    const std::string width = svgNumber(sheet.width()), height = svgNumber(sheet.height());
    // The title element takes the first title line, so titleLines must not be empty.
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        width + "mm\" height=\"" + height + "mm\" viewBox=\"0 0 " + width + " " + height +
        "\">\n"
        "<title>" +
        svgEscaped(gore.titleLines.front()) +
        "</title>\n"
        "<path id=\"cut-line\" d=\"" +
        pathData(sheet, gore.cut) + "\" fill=\"none\"" + svgStroke(cutLine) +
        "/>\n"
        "<path id=\"sew-line\" d=\"" +
        pathData(sheet, gore.sewing) + "\" fill=\"none\"" + svgStroke(sewingLine) + "/>\n" +
        lineElement(sheet, gore.centre, " id=\"centre-line\"" + svgStroke(centreLine)) +
        "<g id=\"marks\"" + svgStroke(markLine) + " fill=\"" + svgColour(textColour) +
        "\" font-family=\"monospace\" stroke-linecap=\"round\">\n";
    // These lines carry no stroke of their own: the marks group supplies it.
    for (const auto& line : gore.grainArrow) svg += lineElement(sheet, line);
    for (const auto& tick : gore.ticks) svg += lineElement(sheet, tick);
    // The labels sit in an inner group without a stroke, or they would inherit the marks' line and
    // be drawn with an outline.
    svg += "<g stroke=\"none\">\n";
    if (gore.grainLabel) svg += textElement(sheet, *gore.grainLabel);
    for (const auto& label : gore.tickLabels) svg += textElement(sheet, label);
    for (const auto& label : gore.allowanceLabels) svg += textElement(sheet, label);
    svg += "</g>\n</g>\n";
    // The notches in paths of a thousand each: no attribute grows beyond what
    // readers take (libxml2 stops at about 10 MB).
    svg += "<g id=\"notches\" fill=\"none\"" + svgStroke(markLine) + ">\n";
    // For 2500 notches this writes three paths, of 1000, 1000 and 500; with no notches the group
    // stays empty.
    for (std::size_t first = 0; first < gore.notches.size(); first += notchesAPath) {
      std::string d;
      const std::size_t last = std::min(gore.notches.size(), first + notchesAPath);
      for (std::size_t i = first; i < last; ++i) {
        // Each notch starts with its own absolute M, so many can share one path as separate closed
        // outlines.
        if (!d.empty()) d += ' ';
        d += pathData(sheet, gore.notches[i]);
      }
      svg += "<path d=\"" + d + "\"/>\n";
    }
    svg += "</g>\n<g id=\"title-block\" font-family=\"monospace\" fill=\"" +
           svgColour(textColour) + "\">\n";
    for (const auto& line : gore.title) svg += textElement(sheet, line);
    svg += "</g>\n</svg>\n";
    // Only the message for the user is rounded to whole millimetres; the file keeps three places.
    return WrittenTemplate{svg, "1 sheet of " + lengthText(std::round(sheet.width())) + " x " +
                                    lengthText(std::round(sheet.height())) + " mm"};
  }
};

}  // namespace

// Made on the first call and kept until the program ends, so callers may hold the reference.
const TemplateFormat& svgTemplateFormat() {
  static const SvgFormat format;
  return format;
}

}  // namespace canopex::templates
