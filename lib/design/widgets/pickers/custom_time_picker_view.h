#pragma once
// The tappable date-or-time fields, three generations, each a form field whose value is a
// date-time. A tap (unless read-only) drops the keyboard focus and opens the date dialog
// (from minTime or today to maxDateTime or 18 months ahead) or the time dialog (24-hour for
// the `hm` time format, 12-hour otherwise); a pick calls onChanged and then becomes the
// field's value. The box shows the value in the time format (time) or timeFormatStyle (date),
// else the placeholder cut before its first "*" ("Select date" / "Select time" by default).
// A validator's message shows under the box in the error colour, the box outlined in it.
//
//   CustomTimePickerView{.color = fill, .placeholder = "Start Time*", .value = start,
//                        .onChanged = [&](const DateTime& v) { setState([&] { start = v; }); }}
//
// CustomTimePickerView shows the value its caller passes; V3 and V4 show their own value as
// soon as a pick is made. V4 re-checks a shown error one frame after each pick, so a message
// such as an ordering error goes as soon as the value is corrected.
//
// Lifetime: a dialog open when the field goes is left to the navigator; its answer is dropped.
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>

#include "lib/model/enums/date_format_enum.h"
#include "platform/core/date_time.h"
#include "platform/core/task.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"
#include "platform/ui/text_style.h"

namespace plannora {

enum class CustomTimePickerViewType { date, time };
enum class CustomTimePickerViewTypeV3 { date, time };
enum class CustomTimePickerViewTypeV4 { date, time };

using PickerValue = std::optional<DateTime>;
using PickerValidator = std::function<std::string(const PickerValue&)>;
using PickerField = ui::FormFieldState<PickerValue>;

// The text a picker box shows.
std::string pickerDisplayText(const PickerValue& value, bool isDate, TimeFormatEnum timeFormat,
                              const std::string& timeFormatStyle, const std::string& placeholder);

class CustomTimePickerViewState;
struct CustomTimePickerView {
  ui::Key key;
  ui::Color color;
  std::string placeholder;
  PickerValue value;
  std::function<void(const DateTime&)> onChanged;
  std::string extraTitle;
  std::string subtitle;
  bool isReadOnly = false;
  PickerValue minTime;
  PickerValue maxDateTime;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  std::string timeFormatStyle = "hh:mm a";
  CustomTimePickerViewType viewType = CustomTimePickerViewType::time;
  PickerValidator validator;
  std::optional<double> width;
  using State = CustomTimePickerViewState;
};

class CustomTimePickerViewV3State;
struct CustomTimePickerViewV3 {
  ui::Key key;
  std::string label;
  std::string placeholder;
  PickerValue value;
  std::function<void(const DateTime&)> onChanged;
  std::optional<ui::Color> backgroundColor, borderColor, textColor;
  bool iconHide = false;
  bool isReadOnly = false;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  std::string timeFormatStyle = "hh:mm a";
  CustomTimePickerViewTypeV3 viewType = CustomTimePickerViewTypeV3::time;
  PickerValidator validator;
  PickerValue lastDate;  // the latest day a date dialog offers (18 months ahead when absent)
  using State = CustomTimePickerViewV3State;
};

class CustomTimePickerViewV4State;
struct CustomTimePickerViewV4 {
  ui::Key key;
  PickerValue value;
  std::function<void(const DateTime&)> onChanged;
  std::string extraTitle;
  std::optional<ui::TextStyle> titleStyle;
  std::string hintText;
  double borderRadius = 100;
  PickerValue minTime;
  PickerValue maxDateTime;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  std::string timeFormatStyle = "hh:mm a";
  CustomTimePickerViewTypeV4 viewType = CustomTimePickerViewTypeV4::time;
  PickerValidator validator;
  std::optional<double> width;
  using State = CustomTimePickerViewV4State;
};

// What the three states share: the form field's key and the pick itself.
class PickerFieldBase {
 public:
  PickerField* field() const { return field_.currentState(); }

 protected:
  struct PickRequest {
    bool isDate = false;
    TimeFormatEnum timeFormat = TimeFormatEnum::jm;
    PickerValue minTime, maxDateTime;
    PickerValue current;  // the dialog starts here (now when absent)
  };
  // Opens the dialog for `request` and applies a pick. The state launches it (State::launch),
  // so it never resumes after the state went.
  Task<void> runPick(ui::BuildContext& context, PickRequest request);
  virtual void applyPick(const DateTime& picked) = 0;

  ui::GlobalKey<PickerField> field_;
};

class CustomTimePickerViewState : public ui::State<CustomTimePickerView>, public PickerFieldBase {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  void onTap();

 private:
  void applyPick(const DateTime& picked) override;
};

class CustomTimePickerViewV3State : public ui::State<CustomTimePickerViewV3>, public PickerFieldBase {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  void onTap();

 private:
  void applyPick(const DateTime& picked) override;
};

class CustomTimePickerViewV4State : public ui::State<CustomTimePickerViewV4>, public PickerFieldBase {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  void onTap();

 private:
  void applyPick(const DateTime& picked) override;
  // After a pick: once the next frame is drawn, validate again if an error is still shown.
  void revalidateStaleError();
};

}  // namespace plannora
