/*
 * Builds the inputs for a class's name, subject, teacher, dates, place and notes from values the
 * caller passes in, and keeps no state of its own. Typed text lands in the caller's controllers,
 * while chips and pickers report through callbacks. The rules themselves live in class_form_check,
 * which answers with an optional message; message() turns that into the plain string a validator
 * returns, where "" means passed.
 */
#include "lib/features/schedule/widgets/class_form_fields.h"

#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/features/schedule/class_form/class_form_rules.h"
#include "platform/ui/flex.h"

namespace plannora {

using namespace ui;

namespace {

// A form check as a field validator: the message, or "" when it passes.
std::string message(const std::optional<std::string>& failed) { return failed.value_or(std::string()); }

}  // namespace

// The word changes only the texts: "Lesson" gives "Lesson Name" as label and hint. The key stays
// "class-name" for every word, so code that looks the field up by key does not depend on the
// wording.
Widget classNameField(TextEditingController& module, const std::string& word) {
  return CustomTextFieldViewV3{.key = ValueKey<std::string>("class-name"),
                               .label = word + " Name",
                               .hintText = word + " Name",
                               .controller = &module,
                               .maxLength = 40,
                               .textCapitalization = TextCapitalization::words};
}

Widget classTeacherField(TextEditingController& teacher) {
  return CustomTextFieldViewV3{.key = ValueKey<std::string>("class-teacher"),
                               .label = "Teacher Name",
                               .hintText = "Teacher",
                               .controller = &teacher,
                               .textCapitalization = TextCapitalization::words};
}

// Grows to three lines at most; the limit of 200 counts the characters of the whole note, not of a
// line.
Widget classNoteField(TextEditingController& note) {
  return CustomTextFieldViewV3{.key = ValueKey<std::string>("class-note"),
                               .label = "NOTES",
                               .hintText = "Add a reminder...",
                               .controller = &note,
                               .maxLength = 200,
                               .maxLines = 3};
}

Widget classSubjectChips(const ClassSubjectChips& chips) {
  // The model marks "nothing chosen" with an empty subject, but the chips expect no value at all.
  // Without this step the empty subject would be passed on as a real choice.
  const bool none = chips.selected == CustomSubjectModel::empty;
  return ChoiceChipViewV3<CustomSubjectModel>{
      .key = ValueKey<std::string>("class-subject"),
      .options = chips.options,
      .selectedOption = none ? std::nullopt : std::optional(chips.selected),
      .onChanged = chips.onChanged,
      .title = "SUBJECT",
      .validator = [failed = message(class_form_check::subject(chips.selected))](const std::optional<CustomSubjectModel>&) {
        // The message was worked out when the widget was built, from chips.selected, and the
        // validator's argument is ignored. Built with the empty subject, it keeps returning that
        // failure until the caller builds the chips again with the new selection.
        return failed;
      },
      .hint = "Select subject",
      .optionColour = [](const CustomSubjectModel& c) { return c.color; },
      .optionKey = [](const CustomSubjectModel& c) { return c.id; }};
}

// The check judges the value the picker hands it, so unlike the subject's check it does not depend
// on when the widget was built. The pattern shows 14 March 2025 as "Fri, 14 Mar 2025".
Widget classDayPicker(const std::string& key, const std::string& label, std::optional<DateTime> value,
                      std::function<void(const DateTime&)> onChanged) {
  return CustomTimePickerViewV3{.key = ValueKey<std::string>(key),
                                .label = label,
                                .placeholder = "Select date",
                                .value = value,
                                .onChanged = std::move(onChanged),
                                .timeFormatStyle = "E, d MMM y",
                                .viewType = CustomTimePickerViewTypeV3::date,
                                .validator = [](const PickerValue& v) { return message(class_form_check::date(v)); }};
}

// The mode chips always come first; the fields after them depend on the mode the caller passes in,
// so a tap on a chip changes them only once the caller builds the section again with the new mode.
Widget classWhereSection(const ClassWhereSection& where) {
  const std::vector<ModeTypeModel> modes{inPersonMode(), {"Online", ModesListEnum::online}};
  std::optional<ModeTypeModel> selected;
  // Compares only the enum value, so a mode that carries another label still ticks its chip. If
  // neither value matches, no chip is ticked.
  for (const auto& m : modes)
    if (m.value == where.mode.value) selected = m;
  std::vector<Widget> children{ChoiceChipViewV3<ModeTypeModel>{.key = ValueKey<std::string>("class-mode"),
                                                               .options = modes,
                                                               .selectedOption = selected,
                                                               .onChanged = where.onModeChanged,
                                                               .title = "WHERE"}};
  // Every mode other than online falls to the room and building fields.
  if (where.mode.value == ModesListEnum::online) {
    // The field shows only while online, so its check reads the link against that mode.
    children.push_back(CustomTextFieldViewV3{
        .key = ValueKey<std::string>("class-link"),
        .label = "Meeting link",
        .hintText = "https://meet.google.com/abc-defg-hij",
        .controller = where.link,
        .validator = [link = where.link, mode = where.mode](const std::string&) {
          // Reads the controller when the check runs, so it sees the text as it is then, while the
          // mode is a copy from the time of building. The link pointer is captured and must
          // therefore not be null when the mode is online.
          return message(class_form_check::link(link->text(), mode));
        },
        .maxLength = 150,
        .keyboardType = TextInputType::url});
    // This check judges the text handed to it, so it needs no capture of the controller.
    if (where.teacherEmail)
      children.push_back(CustomTextFieldViewV3{
          .key = ValueKey<std::string>("class-teacher-email"),
          .label = "Email",
          .hintText = "Teacher's Email",
          .controller = where.teacherEmail,
          .validator = [](const std::string& email) { return message(class_form_check::email(email)); },
          .keyboardType = TextInputType::emailAddress});
  } else {
    // Room and building have keys of their own, which keeps them distinct from the online fields
    // that take the same places in the column. Neither has a validator, so both may stay blank.
    children.push_back(CustomTextFieldViewV3{.key = ValueKey<std::string>("class-room"),
                                             .label = "Room",
                                             .hintText = "Room 204, Building A",
                                             .controller = where.room});
    children.push_back(CustomTextFieldViewV3{.key = ValueKey<std::string>("class-building"),
                                             .label = "Building",
                                             .hintText = "Building",
                                             .controller = where.building});
  }
  // Takes only the height its children need, so the section can sit among other fields in a longer
  // form.
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 12,
                .children = std::move(children)};
}

}  // namespace plannora
