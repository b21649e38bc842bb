/*
 * Checks how a template with # fields is filled by values that arrive one at a time. A print
 * begins with a writer and a template, and each item then writes the text up to and around its
 * field; the item flagged as last also finishes the line. The recording writer keeps the exact
 * bytes, so the tests can look at the output between two items, after a discard or after a failed
 * write. Tables of whole lines cover rounding, padding and values too wide for their field.
 */
#include "console/print/formatted_print.h"

#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

namespace canopex::console {
namespace {

// Copies the float's bits unchanged, so the print receives exactly the single that the literal in
// the table rounds to.
arithmetic::Single nearest(float value) {
  return arithmetic::Single{std::bit_cast<std::uint32_t>(value)};
}

// Keeps every byte and marks each line end; can be told to fail at a byte.
class RecordingWriter : public TextWriter {
 public:
  void writeByte(std::uint8_t byte) override {
    // Tested before the byte is added, so a failure at position n leaves exactly n bytes in the
    // text. A line end adds the five characters of its mark to that count.
    if (failAt_ == text_.size()) throw std::runtime_error("device failed");
    text_ += static_cast<char>(byte);
  }
  void endLine() override { text_ += "<EOL>"; }
  // Never asks for a line end, so each mark in the text comes from the print itself and not from
  // the fit rule.
  bool lineEndNeededBefore(std::size_t) const override { return false; }

  void failAtByte(std::size_t position) { failAt_ = position; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  // No text reaches this size, so a writer does not fail unless told to.
  std::size_t failAt_ = std::string::npos;
};

// Needs at least one value: the line is ended by its last item, so an empty list would leave the
// print in progress.
struct Line {
  std::string templateText;
  std::vector<float> values;  // the last one ends the line
  std::string written;
};

// Each line gets a fresh writer and print, so nothing carries over from one table row to the next.
void expectLines(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    RecordingWriter writer;
    FormattedPrint print;
    print.begin(writer, line.templateText);
    for (std::size_t i = 0; i < line.values.size(); ++i) {
      print.printItem(nearest(line.values[i]), i + 1 == line.values.size());
    }
    EXPECT_EQ(writer.text(), line.written + "<EOL>") << line.templateText;
    EXPECT_FALSE(print.inProgress()) << line.templateText;
  }
}

// A field is padded on the left to its width: 88 in ### gives " 88". A value that needs more room
// is written in full behind a percent sign, so 1119.434 in ### becomes "%1119" and pushes the rest
// of the line two columns to the right. A minus sign takes up one of the field's columns, as in
// "-7" for ##.
TEST(FormattedPrint, WholeLines) {
  expectLines({
      {"Shroud lines: ### - ### cm    ", {88, 112}, "Shroud lines:  88 - 112 cm    "},
      {" x = ###.# cm,  y = ###.# cm", {0, 15.70795f}, " x =   0.0 cm,  y =  15.7 cm"},
      {" x = ###.# cm,  y =   0.0 cm", {62.8318f}, " x =  62.8 cm,  y =   0.0 cm"},
      {" x = ###.# cm,  y = ###.# cm", {-1234.5f, 1e30f}, " x = %-1234.5 cm,  y = % 10.0E+29 cm"},
      {"No. of gores:        ##", {-7}, "No. of gores:        -7"},
      // The diameter table: a value too wide for its field is marked, not refused.
      {"Slow                       ### cm", {1119.43408203125f}, "Slow                       %1119 cm"},
      {"Medium                     ### cm", {1002.0059814453125f}, "Medium                     %1002 cm"},
      {"Fast                       ### cm", {912.5858154296875f}, "Fast                       913 cm"},
      // A value past the last field starts the template again.
      {"a # b", {1, 2}, "a 1 ba 2 b"},
  });
}

// The report for diameter 60, 8 gores and a spacing of 5, as its values reach
// the print statements.
TEST(FormattedPrint, ReportForDiameter60) {
  // Each field is five columns wide, the point included, with one decimal. 11.780963 is thus
  // written as " 11.8" and 0.8333672 as "  0.8", with the zero before the point kept.
  const std::string point = " x = ###.# cm,  y = ###.# cm";
  expectLines({
      {"Parachute diameter: ### cm", {60}, "Parachute diameter:  60 cm"},
      {"No. of gores:        ##", {8}, "No. of gores:         8"},
      {"Shroud lines: ### - ### cm    ", {66, 84}, "Shroud lines:  66 -  84 cm    "},
      {"Slow                     #### gram", {57.45600128173828f}, "Slow                       57 gram"},
      {"Medium                   #### gram", {71.71200561523438f}, "Medium                     72 gram"},
      {"Fast                     #### gram", {86.4540023803711f}, "Fast                       86 gram"},
      {point, {0, 11.780962944030762f}, " x =   0.0 cm,  y =  11.8 cm"},
      {point, {5, 11.617719650268555f}, " x =   5.0 cm,  y =  11.6 cm"},
      {point, {10, 11.13250732421875f}, " x =  10.0 cm,  y =  11.1 cm"},
      {point, {15, 10.338774681091309f}, " x =  15.0 cm,  y =  10.3 cm"},
      {point, {20, 9.25851821899414f}, " x =  20.0 cm,  y =   9.3 cm"},
      {point, {25, 7.921674728393555f}, " x =  25.0 cm,  y =   7.9 cm"},
      {point, {30, 6.365293979644775f}, " x =  30.0 cm,  y =   6.4 cm"},
      {point, {35, 4.632508277893066f}, " x =  35.0 cm,  y =   4.6 cm"},
      {point, {40, 2.7713396549224854f}, " x =  40.0 cm,  y =   2.8 cm"},
      {point, {45, 0.8333672285079956f}, " x =  45.0 cm,  y =   0.8 cm"},
      {" x = ###.# cm,  y =   0.0 cm", {47.12385177612305f}, " x =  47.1 cm,  y =   0.0 cm"},
  });
}

// Rounding is to the nearest value the field can show: 79.155945 gives 79 and 153.696 gives 154,
// while 2.4999998 comes out as 2.5 at one decimal. The half in 7.5 goes up to 8. A negative value
// keeps its sign inside the field, so -7.853975 fills five columns as " -7.9".
TEST(FormattedPrint, OtherDialogueAndReportLines) {
  const std::string point = " x = ###.# cm,  y = ###.# cm";
  const std::string apex = " x = ###.# cm,  y =   0.0 cm";
  expectLines({
      {"Slow                       ### cm", {79.15594482421875f}, "Slow                        79 cm"},
      {"Medium                     ### cm", {70.85252380371094f}, "Medium                      71 cm"},
      {"Fast                       ### cm", {0}, "Fast                         0 cm"},
      {"Medium                   #### gram", {127.48800659179688f}, "Medium                    127 gram"},
      {"Fast                     #### gram", {153.6959991455078f}, "Fast                      154 gram"},
      {point, {0, 20.943933486938477f}, " x =   0.0 cm,  y =  20.9 cm"},
      {point, {60, 1.4815417528152466f}, " x =  60.0 cm,  y =   1.5 cm"},
      {apex, {62.83180236816406f}, " x =  62.8 cm,  y =   0.0 cm"},
      {apex, {-7.853975296020508f}, " x =  -7.9 cm,  y =   0.0 cm"},
      // Accumulated spacings of 0.1 fall just short of the decimal they stand for.
      {point, {2.499999761581421f, 0}, " x =   2.5 cm,  y =   0.0 cm"},
      {point, {7.799994945526123f, 0}, " x =   7.8 cm,  y =   0.0 cm"},
      {"No. of gores:        ##", {7.5f}, "No. of gores:         8"},
  });
}

// An item writes its field and the fixed text behind it, then stops where the next field starts.
// If working out the second value fails or takes time, the first half of the line is therefore
// already visible.
TEST(FormattedPrint, FirstFieldIsOutBeforeTheSecondValue) {
  RecordingWriter writer;
  FormattedPrint print;
  print.begin(writer, "Shroud lines: ### - ### cm    ");
  EXPECT_EQ(writer.text(), "");  // nothing until the first value is handed over
  EXPECT_TRUE(print.inProgress());
  print.printItem(nearest(66), false);
  EXPECT_EQ(writer.text(), "Shroud lines:  66 - ");
  EXPECT_TRUE(print.inProgress());
  // As the last item, this one also writes the template's closing blanks before the line end.
  print.printItem(nearest(84), true);
  EXPECT_EQ(writer.text(), "Shroud lines:  66 -  84 cm    <EOL>");
  EXPECT_FALSE(print.inProgress());
}

// Discarding drops the rest of the template without touching the writer: no closing text, no line
// end. The next print then continues on the same line, directly behind "y = ".
TEST(FormattedPrint, DiscardLeavesWhatWasWrittenAndEndsNoLine) {
  RecordingWriter writer;
  FormattedPrint print;
  print.begin(writer, " x = ###.# cm,  y = ###.# cm");
  print.printItem(nearest(5), false);
  print.discard();
  EXPECT_FALSE(print.inProgress());
  EXPECT_EQ(writer.text(), " x =   5.0 cm,  y = ");

  // The next statement starts afresh.
  print.begin(writer, "No. of gores:        ##");
  print.printItem(nearest(6), true);
  EXPECT_EQ(writer.text(), " x =   5.0 cm,  y = No. of gores:         6<EOL>");
}

TEST(FormattedPrint, WriterFailureStopsTheLineWhereItFailed) {
  RecordingWriter writer;
  // "Shroud lines: " takes bytes 0 to 13 and the field bytes 14 to 16. Position 16 is the second
  // digit of " 66", so only the first digit gets out.
  writer.failAtByte(16);  // inside the first field
  FormattedPrint print;
  print.begin(writer, "Shroud lines: ### - ### cm    ");
  EXPECT_THROW(print.printItem(nearest(66), false), std::runtime_error);
  // The exception passes through the print to the caller, who discards the unfinished line before
  // the state is checked.
  print.discard();
  EXPECT_EQ(writer.text(), "Shroud lines:  6");
  EXPECT_FALSE(print.inProgress());
}

}  // namespace
}  // namespace canopex::console
