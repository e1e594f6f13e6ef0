// TextEditingController: the text and selection of a text field, shared between the field and
// whoever reads or sets it (a state, a cubit). Notifies on every change.
//
// Lifetime: owned by its creator; must outlive the fields it is given to.
// Threading: UI loop only.
#pragma once

#include <string>

#include "platform/core/change_notifier.h"

namespace plannora::ui {

// Offsets count characters (UTF-8 code points); -1 means no selection.
struct TextSelection {
  int baseOffset = -1;
  int extentOffset = -1;
  static TextSelection collapsed(int offset) { return {offset, offset}; }
  bool isCollapsed() const { return baseOffset == extentOffset; }
  bool operator==(const TextSelection&) const = default;
};

struct TextEditingValue {
  std::string text;
  TextSelection selection;
  bool operator==(const TextEditingValue&) const = default;
};

class TextEditingController : public ChangeNotifier {
 public:
  explicit TextEditingController(std::string text = {});
  const std::string& text() const { return value_.text; }
  // Replaces the text and puts the cursor at its end.
  void setText(std::string text);
  const TextSelection& selection() const { return value_.selection; }
  void setSelection(TextSelection selection);
  const TextEditingValue& value() const { return value_; }
  void setValue(TextEditingValue value);
  void clear() { setText({}); }

 private:
  TextEditingValue value_;
};

// Number of characters (code points) in UTF-8 text, and the text cut to n characters.
int utf8Length(std::string_view text);
std::string utf8Prefix(std::string_view text, int characters);

}  // namespace plannora::ui
