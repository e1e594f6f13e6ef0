/*
 * Turns a tap on a date or time box into a dialog, and the dialog's answer into a new field value,
 * for three styles of the same form field. Each onTap packs its widget's settings into a request
 * and launches the shared runPick, which chooses the dialog, waits for it and hands a real answer
 * to that state's applyPick. There the caller's callback runs first and the form field is updated
 * second. The build methods wrap their box in one common form field, reached later through the
 * shared key, and their closures hold weak handles so that a late rebuild or tap finds out when
 * the state has gone.
 */
#include "lib/design/widgets/pickers/custom_time_picker_view.h"

#include "lib/design/widgets/pickers/safe_picker_utils.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/model/enums/enum_table.h"
#include "platform/core/date_format.h"
#include "platform/ui/binding.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/focus.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// Dates are formatted with timeFormatStyle and times with the wire string of timeFormat, so the
// style string has no effect on a time field and the enum none on a date field.
std::string pickerDisplayText(const PickerValue& value, bool isDate, TimeFormatEnum timeFormat,
                              const std::string& timeFormatStyle, const std::string& placeholder) {
  if (value) {
    std::string pattern = isDate ? timeFormatStyle : std::string(wireString(timeFormat));
    // An empty pattern gives an empty text without calling the formatter; the placeholder is not
    // used, because there is a value.
    return pattern.empty() ? std::string() : DateFormat(pattern).format(*value);
  }
  std::string text = placeholder.empty() ? (isDate ? "Select date" : "Select time") : placeholder;
  // For "Start Time*" the star is at index 10, so the first 10 characters, "Start Time", remain.
  // Without a star find returns npos and the whole text is kept. A placeholder that starts with a
  // star gives an empty text, not the default, since the default is chosen before the cut.
  return text.substr(0, text.find('*'));
}

namespace {

const EdgeInsets kBoxPadding = EdgeInsets::symmetric(15, 14);

// The form field around a picker's look: automatic validation off, the message under the box.
Widget pickerFormField(const GlobalKey<PickerField>& key, const PickerValue& initial, const PickerValidator& validator,
                       std::function<Widget(PickerField&)> box, Color errorColor) {
  // With automatic validation off, a message appears only after something calls validate on the
  // field: the form around it, or the V4 re-check after a pick.
  return FormField<PickerValue>{
      .key = key,
      .builder = [box = std::move(box), errorColor](PickerField& field) -> Widget {
        // The box is built from the live field state on each run of the builder, so its outline
        // and the message below come from the same error state.
        std::vector<Widget> children{box(field)};
        if (field.hasError()) {
          children.push_back(Padding{.padding = EdgeInsets{.top = 5},
                                     .child = Text{.data = field.errorText(), .style = {.fontSize = 12, .color = errorColor}}});
        }
        return Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                      .children = std::move(children)};
      },
      .validator = validator,
      .initialValue = initial,
      .autovalidateMode = AutovalidateMode::disabled};
}

// Clears the focus for the whole app, not just for this field, so whichever text input had the
// keyboard loses it.
void dropFocus() { FocusManager::instance().setFocus(nullptr); }

}  // namespace

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> PickerFieldBase::runPick(BuildContext& context, PickRequest request) {
  // The request was taken by value and lives in the coroutine, so a rebuild with other settings
  // while the dialog is open does not change this pick.
  PickerValue current = request.current;
  PickerValue picked;
  if (request.isDate) {
    DateTime today = DateTime::now();
    // Worked out before the first day, which depends on it. With no minTime and a last day of 1
    // May, opening on 10 May makes both ends 1 May, a range of one day; opening on 20 April gives
    // 20 April to 1 May. A given minTime is used as it stands.
    DateTime last = request.maxDateTime.value_or(SafePickerUtils::defaultLastDate(today));
    // A last day already past still offers that day rather than an empty month.
    DateTime first = request.minTime.value_or(today.isAfter(last) ? last : today);
    Task<PickerValue> dialog = SafePickerUtils::showSafeDatePicker(context, current, first, last);
    picked = co_await std::move(dialog);
  } else if (request.timeFormat == TimeFormatEnum::hm) {
    // The date limits are not passed to either time dialog: minTime and maxDateTime bound dates
    // only, and a time field that needs limits has to check them in its validator.
    Task<PickerValue> dialog = SafePickerUtils::showSafeTimePicker(context, current, {}, {});
    picked = co_await std::move(dialog);
  } else {
    Task<PickerValue> dialog = SafePickerUtils::showSafeTime12hPicker(context, current);
    picked = co_await std::move(dialog);
  }
  // An empty result means nothing was chosen. applyPick is then skipped, so onChanged is never
  // called for a dismissed dialog and the field keeps its value.
  if (picked) applyPick(*picked);
}

// ---- first generation ----

void CustomTimePickerViewState::onTap() {
  const CustomTimePickerView& w = widget();
  // Checked before the focus is dropped, so tapping a read-only field has no effect at all, not
  // even on a keyboard open elsewhere.
  if (w.isReadOnly) return;
  dropFocus();
  // The dialog starts from the caller's value and not the form field's, matching what this box
  // displays.
  launch("time picker", runPick(context(), {.isDate = w.viewType == CustomTimePickerViewType::date,
                                            .timeFormat = w.timeFormat,
                                            .minTime = w.minTime,
                                            .maxDateTime = w.maxDateTime,
                                            .current = w.value}));
}

void CustomTimePickerViewState::applyPick(const DateTime& picked) {
  // The callback is copied to a local before it runs, because it may cause a rebuild that replaces
  // the widget holding the original. An absent callback is skipped.
  if (auto onChanged = widget().onChanged) onChanged(picked);
  // Checked after the callback, which may have removed this field from the screen. The form field
  // still takes the pick, so its validator judges the new value even though the box draws the
  // caller's.
  if (mounted() && field()) field()->didChange(picked);
}

Widget CustomTimePickerViewState::build(BuildContext& context) {
  const CustomTimePickerView& w = widget();
  // Copied into the builder below, which can run again long after this build has returned.
  const WidgetLook look = WidgetLook::of(context);
  std::vector<Widget> children;
  if (!w.extraTitle.empty()) {
    children.push_back(Text{.data = w.extraTitle, .style = poppinsMedium14(context)});
    children.push_back(SizedBox{.height = 6});
  }
  if (!w.subtitle.empty()) {
    children.push_back(Text{.data = w.subtitle, .style = poppinsRegular14(context).merge({.color = look.secondaryTextColor})});
    children.push_back(SizedBox{.height = 13});
  }
  // The form field keeps the builder and the tap handler, so both get a weak handle: it does not
  // keep the state alive, and locking it fails once the state is gone.
  auto weak = weakHandle(this);
  children.push_back(pickerFormField(
      field_, w.value, w.validator,
      [weak, look](PickerField& field) -> Widget {
        BuildContext& context = field.context();
        auto self = weak.lock();
        if (!self) return Widget{};
        // Read through the state at each run instead of capturing the widget above, so the box
        // follows the latest settings and no reference to a replaced widget is kept.
        const CustomTimePickerView& v = self->widget();
        // This generation shows the value its caller passes.
        std::string text = pickerDisplayText(v.value, v.viewType == CustomTimePickerViewType::date, v.timeFormat,
                                             v.timeFormatStyle, v.placeholder);
        // Grey and regular weight mark a placeholder, medium weight a chosen value. The test is on
        // the caller's value, the same one the text comes from.
        TextStyle style = v.value ? poppinsMedium15(context) : poppinsRegular15(context).merge({.color = ui::Color{0xFF9E9E9E}});
        return GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap = [weak] {
              if (auto s = weak.lock(); s && s->mounted()) s->onTap();
            },
            .child = Container{.padding = kBoxPadding,
                               .decoration = BoxDecoration{.color = v.color,
                                                           .border = field.hasError()
                                                                         ? std::optional<Border>(Border::all(look.errorColor, 1))
                                                                         : std::nullopt,
                                                           .borderRadius = BorderRadius::circular(8)},
                               .width = v.width,
                               .child = Text{.data = text, .style = style}}};
      },
      look.errorColor));
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start, .children = children};
}

// ---- V3 ----

void CustomTimePickerViewV3State::onTap() {
  const CustomTimePickerViewV3& w = widget();
  if (w.isReadOnly) return;
  // Done before the dialog is launched, so the keyboard is not left up behind it.
  dropFocus();
  // This generation offers today to 18 months ahead, or to its last date when it has one.
  launch("time picker", runPick(context(), {.isDate = w.viewType == CustomTimePickerViewTypeV3::date,
                                            .timeFormat = w.timeFormat,
                                            .maxDateTime = w.lastDate,
                                            .current = field() ? field()->value() : w.value}));
}

void CustomTimePickerViewV3State::applyPick(const DateTime& picked) {
  // Same order as in the first generation: the caller hears of the pick first, through a copy of
  // its callback.
  if (auto onChanged = widget().onChanged) onChanged(picked);
  // This is what makes the box show the pick, since it draws the form field's value. The caller
  // need not pass the value back for it to appear.
  if (mounted() && field()) field()->didChange(picked);
}

Widget CustomTimePickerViewV3State::build(BuildContext& context) {
  const CustomTimePickerViewV3& w = widget();
  const WidgetLook look = WidgetLook::of(context);
  std::vector<Widget> children;
  if (!w.label.empty()) {
    children.push_back(Text{.data = w.label, .style = poppinsSemiBold11(context).merge({.color = look.fieldLabelColor})});
    children.push_back(SizedBox{.height = 6});
  }
  auto weak = weakHandle(this);
  children.push_back(pickerFormField(
      field_, w.value, w.validator,
      [weak, look](PickerField& field) -> Widget {
        BuildContext& context = field.context();
        auto self = weak.lock();
        if (!self) return Widget{};
        const CustomTimePickerViewV3& v = self->widget();
        // The form field's own value, not the widget's. It decides the text, icon tint, fill and
        // outline together, so they cannot disagree about whether the box is filled.
        const PickerValue& value = field.value();
        const bool isDate = v.viewType == CustomTimePickerViewTypeV3::date;
        const ui::Color accent = look.pickerAccentColor;
        std::vector<Widget> row;
        // Only time fields have the icon, and iconHide removes its gap along with it, which keeps
        // the text centred in the row.
        if (!isDate && !v.iconHide) {
          row.push_back(Image{.source = ImageSource::asset("assets/svgs/duration.svg"),
                              .width = 18,
                              .height = 18,
                              .color = value ? accent : look.pickerPlaceholderColor});
          row.push_back(SizedBox{.width = 8});
        }
        TextStyle hint = poppinsMedium12(context).merge({.color = look.hintColor});
        // textColor applies to a chosen value only; the placeholder keeps the hint style whatever
        // the caller passes.
        row.push_back(Flexible{.child = Text{.data = pickerDisplayText(value, isDate, v.timeFormat, v.timeFormatStyle, v.placeholder),
                                             .style = value ? poppinsMedium16(context).merge({.color = v.textColor.value_or(accent)}) : hint}});
        // A backgroundColor from the caller wins in both states, so such a field no longer changes
        // its fill when a value is chosen. Without one, the fill tells a filled box from an empty
        // one.
        ui::Color fill = v.backgroundColor.value_or(value ? look.pickerActiveFillColor : look.fieldFillColor);
        std::optional<Border> border;
        // An error outranks a value. The caller's borderColor is used only for a filled box
        // without an error, and an empty box without an error has no outline.
        if (field.hasError()) border = Border::all(look.errorColor, 1);
        else if (value)
          border = Border::all(v.borderColor.value_or(look.pickerActiveBorderColor), 1);
        return GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap = [weak] {
              if (auto s = weak.lock(); s && s->mounted()) s->onTap();
            },
            .child = Container{.padding = kBoxPadding,
                               .decoration = BoxDecoration{.color = fill, .border = border, .borderRadius = BorderRadius::circular(100)},
                               .child = Row{.mainAxisAlignment = MainAxisAlignment::center, .children = std::move(row)}}};
      },
      look.errorColor));
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .children = children};
}

// ---- V4 ----

void CustomTimePickerViewV4State::onTap() {
  const CustomTimePickerViewV4& w = widget();
  dropFocus();
  // The dialog opens at the form field's current value, which may be a pick the caller has not
  // passed back. The widget's value is the fallback when the form field is not in the tree.
  launch("time picker", runPick(context(), {.isDate = w.viewType == CustomTimePickerViewTypeV4::date,
                                            .timeFormat = w.timeFormat,
                                            .minTime = w.minTime,
                                            .maxDateTime = w.maxDateTime,
                                            .current = field() ? field()->value() : w.value}));
}

void CustomTimePickerViewV4State::applyPick(const DateTime& picked) {
  if (auto onChanged = widget().onChanged) onChanged(picked);
  if (mounted() && field()) field()->didChange(picked);
  // Comes after didChange so that the later validation sees the new value and not the one that
  // caused the message.
  revalidateStaleError();
}

void CustomTimePickerViewV4State::revalidateStaleError() {
  // Waiting for the frame lets a rebuild started by onChanged bring in a validator that knows the
  // caller's new values. If an end of 10:00 failed against a start of 11:00 and 12:00 is picked,
  // the check then runs on 12:00 and the message goes. The state may be removed before the frame
  // ends, hence the weak handle.
  WidgetsBinding::instance().addPostFrameCallback([weak = weakHandle(this)] {
    auto self = weak.lock();
    if (!self || !self->mounted()) return;
    // Without a message on show nothing is validated, so a pick can clear or update an error but
    // never brings up a first one.
    if (PickerField* f = self->field(); f && f->hasError()) f->validate();
  });
}

Widget CustomTimePickerViewV4State::build(BuildContext& context) {
  const CustomTimePickerViewV4& w = widget();
  const WidgetLook look = WidgetLook::of(context);
  std::vector<Widget> children;
  if (!w.extraTitle.empty()) {
    // A given titleStyle replaces the default entirely; the two are not merged, so the label
    // colour must be part of it if wanted.
    children.push_back(Text{.data = w.extraTitle, .style = w.titleStyle.value_or(poppinsSemiBold11(context).merge({.color = look.fieldLabelColor}))});
    children.push_back(SizedBox{.height = 6});
  }
  auto weak = weakHandle(this);
  children.push_back(pickerFormField(
      field_, w.value, w.validator,
      [weak, look](PickerField& field) -> Widget {
        BuildContext& context = field.context();
        auto self = weak.lock();
        if (!self) return Widget{};
        const CustomTimePickerViewV4& v = self->widget();
        // As in V3, text and style follow the form field's value, so a pick shows without the
        // caller's help.
        const PickerValue& value = field.value();
        const bool isDate = v.viewType == CustomTimePickerViewTypeV4::date;
        TextStyle hint = poppinsMedium12(context).merge({.color = look.hintColor});
        // The outline is always present and takes the fill colour when there is no error, so an
        // error only recolours it. Unlike V3, a chosen value changes neither the fill nor the
        // outline, just the text.
        return GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap = [weak] {
              if (auto s = weak.lock(); s && s->mounted()) s->onTap();
            },
            .child = Container{
                .padding = kBoxPadding,
                .decoration = BoxDecoration{.color = look.fieldFillColor,
                                            .border = Border::all(field.hasError() ? look.errorColor : look.fieldFillColor, 1),
                                            .borderRadius = BorderRadius::circular(v.borderRadius)},
                .width = v.width,
                .child = Row{.mainAxisAlignment = MainAxisAlignment::center,
                             .children = {Flexible{.child = Text{.data = pickerDisplayText(value, isDate, v.timeFormat,
                                                                                           v.timeFormatStyle, v.hintText),
                                                                 .style = value ? poppinsMedium16(context).merge({.color = look.fieldTextColor})
                                                                                : hint}}}}}};
      },
      look.errorColor));
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .children = children};
}

}  // namespace plannora
