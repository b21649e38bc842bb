#include "console/print/formatted_print.h"

#include "numbers/template_scan.h"

namespace canopex::console {

void FormattedPrint::begin(TextWriter& writer, std::string_view templateText) {
  writer_ = &writer;
  template_.assign(templateText);
  scanPosition_ = 0;
  field_.reset();
}

void FormattedPrint::printItem(arithmetic::Single value, bool last) {
  if (writer_ == nullptr) return;
  // Without a current field the scan stands at the template's start: the first
  // value, or one past the last field, which rescans the template. A template
  // without any field has nowhere to put the value.
  if (!field_) scanToNextField();
  if (field_) {
    if (numbers::withinMaximumPlaces(*field_)) {
      write(numbers::formatNumericFieldText(*field_, value).text());
    } else {
      write(numbers::formatNumericField(*field_, value));
    }
    scanToNextField();
  }
  if (last) {
    TextWriter& writer = *writer_;
    discard();
    writer.endLine();
  }
}

void FormattedPrint::discard() {
  writer_ = nullptr;
  template_.clear();
  scanPosition_ = 0;
  field_.reset();
}

bool FormattedPrint::inProgress() const { return writer_ != nullptr; }

void FormattedPrint::scanToNextField() {
  const numbers::TemplateStep step = numbers::scanTemplate(template_, scanPosition_);
  write(step.literal);
  field_ = step.field;
  scanPosition_ = step.resume;
}

void FormattedPrint::write(std::string_view text) {
  writer_->writeBytes(text);
}

}  // namespace canopex::console
