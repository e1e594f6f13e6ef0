/*
 * Keeps a field's text and selection and tells listeners of changes. Later changes go through
 * setValue, which returns early on an equal value, so setting the same text and selection twice
 * notifies once.
 */
#include "platform/ui/text_editing_controller.h"

namespace plannora::ui {

// Bytes of the form 10xxxxxx continue a character and are skipped: "é" is two bytes, 0xC3 0xA9,
// and counts as 1.
int utf8Length(std::string_view s) {
  int n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

std::string utf8Prefix(std::string_view s, int characters) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == characters) return std::string(s.substr(0, i));
      ++n;
    }
  }
  return std::string(s);
}

TextEditingController::TextEditingController(std::string text) {
  int end = utf8Length(text);
  value_ = {std::move(text), TextSelection::collapsed(end)};
}

void TextEditingController::setText(std::string text) {
  int end = utf8Length(text);
  setValue({std::move(text), TextSelection::collapsed(end)});
}

void TextEditingController::setSelection(TextSelection selection) { setValue({value_.text, selection}); }

void TextEditingController::setValue(TextEditingValue value) {
  if (value == value_) return;
  value_ = std::move(value);
  notifyListeners();
}

}  // namespace plannora::ui
