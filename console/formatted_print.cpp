#include "console/formatted_print.h"

#include "numbers/template_scan.h"

namespace canopex {

void FormattedPrint::begin(TextChannel& channel, std::string_view templateText) {
  channel_ = &channel;
  template_.assign(templateText);
  scanPosition_ = 0;
  field_.reset();
}

void FormattedPrint::printItem(Single value, bool last) {
  if (channel_ == nullptr) return;
  // Without a current field the scan stands at the template's start: the first
  // value, or one past the last field, which rescans the template. A template
  // without any field has nowhere to put the value.
  if (!field_) scanToNextField();
  if (field_) {
    if (withinMaximumPlaces(*field_)) {
      write(formatNumericFieldText(*field_, value).text());
    } else {
      write(formatNumericField(*field_, value));
    }
    scanToNextField();
  }
  if (last) {
    TextChannel& channel = *channel_;
    discard();
    channel.endLine();
  }
}

void FormattedPrint::discard() {
  channel_ = nullptr;
  template_.clear();
  scanPosition_ = 0;
  field_.reset();
}

bool FormattedPrint::inProgress() const { return channel_ != nullptr; }

void FormattedPrint::scanToNextField() {
  const TemplateStep step = scanTemplate(template_, scanPosition_);
  write(step.literal);
  field_ = step.field;
  scanPosition_ = step.resume;
}

void FormattedPrint::write(std::string_view text) {
  channel_->writeBytes(text);
}

}  // namespace canopex
