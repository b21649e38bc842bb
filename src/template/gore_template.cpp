#include "template/gore_template.h"

#include "template/inch_text.h"
#include "template/length_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "arithmetic/extended.h"
#include "numbers/numeric_field.h"
#include "program/gore_half_width.h"
#include "template/geometry/gore_count.h"
#include "template/geometry/grain_label.h"
#include "template/geometry/label_room.h"
#include "template/geometry/notches.h"
#include "template/geometry/seam_label.h"
#include "template/geometry/sewing_line.h"
#include "template/geometry/vent.h"
#include "template/length_text.h"
#include "template/plain_number.h"
#include "template/text_metrics.h"
#include "template/title_block.h"

namespace canopex::templates {

namespace {

// About 200 m of gore at a sample every half millimetre: far beyond any toy's
// canopy, and a bound on the memory and the size of the file.
constexpr std::size_t maximumSamples = 400'000;

bool positive(arithmetic::Single value) {
  return arithmetic::compareLess(arithmetic::load(arithmetic::Single{}), arithmetic::load(value));
}

// The sewing line's half-width at u, between its samples.
double halfWidthAt(const Polygon& sewing, double u) {
  for (std::size_t i = 1; i < sewing.size(); ++i) {
    const PlanePoint a = sewing[i - 1], b = sewing[i];
    if (b.u < a.u) break;  // past the apex: the left side
    if (u <= b.u) return b.u == a.u ? b.v : a.v + (b.v - a.v) * (u - a.u) / (b.u - a.u);
  }
  return 0;
}

void include(Extent& extent, PlanePoint p) {
  extent.uMin = std::min(extent.uMin, p.u);
  extent.uMax = std::max(extent.uMax, p.u);
  extent.vMin = std::min(extent.vMin, p.v);
  extent.vMax = std::max(extent.vMax, p.v);
}

// The title block goes inside the gore, left of the centre line above the base,
// in the largest size that fits; beside the cut line when none does.
std::vector<PatternText> placeTitle(const std::vector<std::string>& lines, const Polygon& sewing,
                                    const Extent& cut) {
  std::string_view longest;
  for (const auto& line : lines) {
    if (textWidth(line, 1) > textWidth(longest, 1)) longest = line;
  }
  const auto block = [&](double size, double right, double bottom) {
    std::vector<PatternText> texts;
    const double width = textWidth(longest, size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const double u = bottom + static_cast<double>(lines.size() - 1 - i) * size * 1.6;
      texts.push_back({{u, right - width}, size, lines[i]});
    }
    return texts;
  };
  for (const double size : {4.0, 3.5, 3.0, 2.5, 2.0}) {
    const double width = textWidth(longest, size);
    const double bottom = 20;
    const double top = bottom + static_cast<double>(lines.size()) * size * 1.6;
    const double gap = 6;
    if (halfWidthAt(sewing, top) >= width + 2 * gap) return block(size, -gap, bottom);
  }
  // Right of the cut line, so that a drawing that starts at the cut line's
  // base left corner has all of it right of and above that corner.
  return block(3.5, cut.vMax + 6 + textWidth(longest, 3.5), cut.uMin + 4);
}

// The count as typed, shortest: "6.5", "1e-09": the fewest significant
// digits that read back as the same Single (for a message only; the C
// library's formatting is in every build, so both builds say the same).
std::string typed(arithmetic::Single value) {
  const float stored = std::bit_cast<float>(value.bits);
  char text[32];
  for (int digits = 1;; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(stored));
    if (digits >= 9 || std::strtof(text, nullptr) == stored) return text;
  }
}

// One tick, one notch pair a millimetre at most: closer report points share.
constexpr double tickSpacingMm = 1;

// The seam allowances named along their edges, clear of everything else on
// the piece: the right edge's, and the left's own for a felled seam, put
// before the other labels.
void placeSeamLabels(GoreTemplate& gore, const TemplateOptions& options) {
  // Only what lies as low as a label can: a gore of many metres has many
  // thousands of notches and ticks above that.
  std::vector<PatternLine> lines;
  const auto line = [&](PlanePoint a, PlanePoint b) {
    if (a.u > b.u) std::swap(a, b);
    if (a.u > seamLabelHeightMm) return;
    // A long line (the centre line) cut off there too.
    if (b.u > seamLabelHeightMm) {
      const double t = (seamLabelHeightMm - a.u) / (b.u - a.u);
      b = {seamLabelHeightMm, a.v + (b.v - a.v) * t};
    }
    lines.push_back({a, b});
  };
  for (const Polygon* outline : {&gore.sewing, &gore.cut}) {
    for (std::size_t i = 0; i < outline->size(); ++i) {
      line((*outline)[i], (*outline)[(i + 1) % outline->size()]);
    }
  }
  for (const Polygon& notch : gore.notches) {
    for (std::size_t i = 0; i < notch.size(); ++i) line(notch[i], notch[(i + 1) % notch.size()]);
  }
  line(gore.centre.from, gore.centre.to);
  for (const PatternLine& l : gore.grainArrow) line(l.from, l.to);
  for (const PatternLine& l : gore.ticks) line(l.from, l.to);
  std::vector<PatternText> texts;
  const auto text = [&](const PatternText& t) {
    if (t.at.u - t.size <= seamLabelHeightMm) texts.push_back(t);
  };
  if (gore.grainLabel) text(*gore.grainLabel);
  for (const PatternText& t : gore.tickLabels) text(t);
  for (const PatternText& t : gore.allowanceLabels) text(t);
  for (const PatternText& t : gore.title) text(t);
  LabelRoom room(std::move(lines), std::move(texts));

  const Allowances& given = options.allowances;
  std::vector<PatternText> seams;
  for (const auto& [edge, allowance] :
       {std::pair{GoreEdge::Right, given.seamMm}, std::pair{GoreEdge::Left, given.leftSeam()}}) {
    if (allowance <= 0 || (edge == GoreEdge::Left && !given.felled())) continue;
    const std::optional<PatternText> label = seamLabel(
        gore.sewing, edge, allowance, "seam " + allowanceText(allowance, options.inches), room);
    if (!label) continue;
    room.add(*label);
    seams.push_back(*label);
  }
  gore.allowanceLabels.insert(gore.allowanceLabels.begin(), seams.begin(), seams.end());
}

}  // namespace

TemplateResult<GoreTemplate> makeGoreTemplate(const program::CanopyData& run,
                                              const TemplateOptions& options) {
  if (!positive(run.diameter)) return Refusal{"the diameter gives no gore to draw"};
  if (!positive(run.gores)) return Refusal{"the number of gores gives no gore to draw"};
  const std::optional<int> count = wholeGoreCount(run.gores);
  if (!count) {
    return Refusal{"the number of gores is " + typed(run.gores) +
                   ": a canopy is sewn from a whole number of gores (1 to " +
                   std::to_string(maximumGores) + ")"};
  }
  const TemplateResult<VentEdge> vent = ventCut(run.diameter, options.ventCm);
  if (!vent) return vent.refusal();

  const SewingLine line = sampleSewingLine(run, *vent, maximumSamples);
  if (line.points.size() < 2) {
    return Refusal{"the gore has too many points to draw (at most " +
                   std::to_string(maximumSamples) + ")"};
  }

  GoreTemplate gore;
  gore.gores = *count;
  const SewingSide rightSide = sewingSide(line);
  gore.sewing = sewingOutline(rightSide);
  double widest = 0;
  for (const PlanePoint& p : gore.sewing) widest = std::max(widest, 2 * p.v);
  const auto figure = [&](double mm) {
    return options.inches ? inchText(mm) + " in (" + lengthText(std::round(mm * 10) / 10) + " mm)"
                          : lengthText(std::round(mm * 10) / 10) + " mm";
  };
  const Allowances& asked = options.allowances;
  for (const auto& [name, value] : {std::pair{"seam allowance", asked.seamMm},
                                    std::pair{"seam allowance", asked.leftSeam()},
                                    std::pair{"hem allowance", asked.hemMm}}) {
    if (value > widest) {
      return Refusal{std::string("the ") + name + " of " + figure(value) +
                         " is wider than the gore at its widest (" + figure(widest) + ")",
                     true};
    }
  }
  if (*vent) {
    const double atVent = 2 * millimetres(line.points.back().halfWidth);
    if (asked.hemMm > atVent) {
      return Refusal{"the hem allowance of " + figure(asked.hemMm) +
                         " is wider than the gore at the vent's edge (" + figure(atVent) +
                         "), where it is folded back",
                     true};
    }
  }
  if (std::max(asked.seamMm, asked.leftSeam()) > widest / 4) {
    gore.warnings.push_back("the seam allowance of " +
                            figure(std::max(asked.seamMm, asked.leftSeam())) +
                            " is over a quarter of the gore's width at its widest (" +
                            figure(widest) + ")");
  }
  TemplateResult<Polygon> cutLine = growCutLine(line, rightSide, options.allowances);
  if (!cutLine) return cutLine.refusal();
  gore.cut = std::move(*cutLine);
  const Extent cut = extentOf(gore.cut);
  const double top = millimetres(line.points.back().x);
  const double baseHalfWidth = millimetres(line.points.front().halfWidth);
  gore.centre = {{0, 0}, {top, 0}};

  // The grain runs along the centre line: a double arrow beside it, on the
  // other side from the ticks' labels; its name is placed once the lines are
  // all drawn.
  const double side = -std::min(15.0, 0.3 * baseHalfWidth);
  const double from = 0.3 * top, to = 0.6 * top, head = std::min(6.0, 0.05 * top);
  gore.grainArrow = {{{from, side}, {to, side}},
                     {{to, side}, {to - head, side - head / 2}},
                     {{to, side}, {to - head, side + head / 2}},
                     {{from, side}, {from + head, side - head / 2}},
                     {{from, side}, {from + head, side + head / 2}}};

  const std::vector<arithmetic::Single> points = program::reportPointPositions(run);
  {
    const double tickSize = 2.5;
    const double halfTick = std::min(3.0, 0.2 * baseHalfWidth);
    double lastTick = -1e9, lastLabel = -1e9;
    for (const arithmetic::Single x : points) {
      const double u = millimetres(x);
      if (u > top) break;
      if (u - lastTick < tickSpacingMm - 1e-3) continue;
      lastTick = u;
      gore.ticks.push_back({{u, -halfTick}, {u, halfTick}});
      // Labels at least a line apart, so that close points stay readable, and
      // only where they stay inside the sewing line.
      if (u - lastLabel < tickSize * 1.8) continue;
      const std::string text =
          options.inches ? "x " + inchText(u) + " in" : "x " + plainNumber(x, 1) + " cm";
      if (halfWidthAt(gore.sewing, u + tickSize) < halfTick + 2 + textWidth(text, tickSize)) {
        continue;
      }
      lastLabel = u;
      // Clear of the base's sewing line (and the vent's edge): "x 0.0 cm" just
      // above the base, where centred on its tick the line would strike it.
      const double at = std::clamp(u - tickSize / 2, 1.0, std::max(1.0, top - tickSize - 1.0));
      gore.tickLabels.push_back({{at, halfTick + 1}, tickSize, text});
    }
  }
  {
    const double size = 2.5;
    const Allowances& given = options.allowances;
    // In the middle of a band of the cut piece beyond the sewing line, where
    // the band holds the text.
    const auto inBand = [&](double low, double high, double halfWidth, const std::string& text) {
      const double height = std::min(size, (high - low) * 0.6);
      if (height < 1.5 || textWidth(text, height) + 2 > 2 * halfWidth) return;
      gore.allowanceLabels.push_back(
          {{(low + high) / 2 - height / 2, -textWidth(text, height) / 2}, height, text});
    };
    inBand(-given.hemMm, 0, baseHalfWidth, "hem " + allowanceText(given.hemMm, options.inches));
    if (*vent) inBand(top, top + given.hemMm, halfWidthAt(gore.sewing, top), "fold");
  }

  // Their bases lie along the cut line's tangent: kept inside its box, where
  // the tangent at the base's corners would reach out by a hair.
  const auto inBox = [&](PlanePoint p) {
    return PlanePoint{std::clamp(p.u, cut.uMin, cut.uMax), std::clamp(p.v, cut.vMin, cut.vMax)};
  };
  for (const Notch& n : notchesAt(line, points, options.allowances.seamMm,
                                      options.allowances.leftSeam(), cut.uMin)) {
    gore.notches.push_back({inBox(n.before), inBox(n.tip), inBox(n.after)});
  }

  gore.grainLabel = grainLabel(from, to, side, std::clamp(head, leastGrainSizeMm, 3.0),
                               LabelRoom(linesOf(gore), {}));

  gore.titleLines =
      titleBlockLines(run, *count, options.allowances, options.ventCm, options.lineAllowanceCm,
                      options.inches);
  gore.title = placeTitle(gore.titleLines, gore.sewing, cut);
  placeSeamLabels(gore, options);
  gore.identity = identityLines(run, *count, options.allowances, options.ventCm, options.inches);
  gore.fabric = layOutGores(gore.cut, *count, options.fabricWidthCm * 10, options.cutGapMm);
  gore.fabric.inches = options.inches;
  gore.inches = options.inches;

  gore.extent = cut;
  for (const auto& text : gore.title) {
    include(gore.extent, text.at);
    include(gore.extent, {text.at.u + text.size, text.at.v + textWidth(text.text, text.size)});
  }
  return gore;
}

}  // namespace canopex::templates
