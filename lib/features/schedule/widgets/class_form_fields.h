#pragma once
// The fields the class creation form and the class edit screen show alike, each with its key,
// texts and check: the name ("<word> Name", at most 40 characters), the subject chips ("SUBJECT",
// "Select subject", "Choose a subject"), the teacher ("Teacher Name"), a day picker
// ("E, d MMM y", "Please select date"), WHERE (the mode chips; online the meeting link, "Please
// enter valid url", and on the edit screen the teacher's "Email"; in person "Room" and
// "Building") and NOTES ("Add a reminder...", three lines, at most 200 characters).
//
// The text fields edit the state holder's controllers, which outlive the screen's widgets.
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/editors/custom_subject_model.h"
#include "lib/model/records/mode_type_model.h"
#include "platform/core/date_time.h"
#include "platform/ui/build_context.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/widget.h"

namespace plannora {

// `word` is what classes are called ("Class", "Lesson").
ui::Widget classNameField(ui::TextEditingController& module, const std::string& word);
ui::Widget classTeacherField(ui::TextEditingController& teacher);
ui::Widget classNoteField(ui::TextEditingController& note);

struct ClassSubjectChips {
  std::vector<CustomSubjectModel> options;
  CustomSubjectModel selected;  // the empty subject: none chosen
  std::function<void(const CustomSubjectModel&)> onChanged;
};
ui::Widget classSubjectChips(const ClassSubjectChips& chips);

// A date picker under `label` (the day only), keyed `key`.
ui::Widget classDayPicker(const std::string& key, const std::string& label, std::optional<DateTime> value,
                          std::function<void(const DateTime&)> onChanged);

struct ClassWhereSection {
  ModeTypeModel mode;
  std::function<void(const ModeTypeModel&)> onModeChanged;
  ui::TextEditingController* link = nullptr;
  ui::TextEditingController* room = nullptr;
  ui::TextEditingController* building = nullptr;
  // The teacher's e-mail under the link when online; none: no such field.
  ui::TextEditingController* teacherEmail = nullptr;
};
ui::Widget classWhereSection(const ClassWhereSection& where);

}  // namespace plannora
