/*
 * Drives the subject sheet: input handlers write the draft into the state, and saving or deleting
 * launches a coroutine that sends it and reports the outcome through the state enum. Name and
 * colour are compared with the shared subject list as they change. After a successful request the
 * coroutine edits a copy of that list, publishes it, and only then emits success, so listeners of
 * the state find the list up to date. The add, update and remove calls must be present; the other
 * dependencies are checked before use.
 */
#include "lib/features/manage_subject/subject_add_form_screen_cubit.h"

#include <algorithm>

#include "lib/design/subject_palette.h"
#include "lib/entries/entry_save.h"
#include "lib/model/core/json_fields.h"
#include "lib/model/enums/enum_table.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

namespace {

std::string upper(std::string text) {
  // The parameter is unsigned char because std::toupper is undefined for negative values, which a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

bool SubjectAddFormScreenState::canSave() const {
  // Tests the same two conditions as onSavePressed(), so a change to one belongs in the other too.
  // A name of spaces counts as empty.
  return !model::trim(subjectName).empty() && duplicateSubjectName.empty();
}

SubjectAddFormScreenState SubjectAddFormScreenState::copyWith(const Changes& c) const {
  // The enum falls back to none so that an outcome such as failed shows up in one state and is
  // gone with the next edit. Code that must not disturb a running operation has to pass the
  // current enum itself. For usage the outer optional means "change it" and the inner one is the
  // value, so usage can also be set to absent.
  return {.updateSubjectStateEnum = c.updateSubjectStateEnum.value_or(UpdateSubjectStateEnum::none),
          .updateData = c.updateData.value_or(updateData),
          .subjectName = c.subjectName.value_or(subjectName),
          .duplicateSubjectName = c.duplicateSubjectName.value_or(duplicateSubjectName),
          .selectedColor = c.selectedColor.value_or(selectedColor),
          .colourUsedBy = c.colourUsedBy.value_or(colourUsedBy),
          .selectedIcon = c.selectedIcon.value_or(selectedIcon),
          .selectedImage = c.selectedImage.value_or(selectedImage),
          .usage = c.usage.value_or(usage),
          .errorMessage = c.errorMessage.value_or(errorMessage)};
}

std::vector<SubjectModel> SubjectAddFormScreenCubit::knownSubjects() const {
  // Returns a copy, which callers may edit freely; nothing is shared until it goes through
  // publish().
  return deps_.subjects ? deps_.subjects->value() : std::vector<SubjectModel>{};
}

void SubjectAddFormScreenCubit::onUpdateItem(const SubjectModel& subject) {
  // The flag and updateData must be set before the colour is checked below, since that check uses
  // both to skip the subject being edited. Otherwise the subject would be reported as a user of
  // its own colour.
  isUpdate_ = true;
  nameController.setText(subject.title);
  emit(state().copyWith({.updateData = subject,
                         .subjectName = subject.title,
                         .selectedIcon = subject.icon,
                         .selectedImage = subject.photo}));
  onColorChangeListener(SubjectColor{.hexCode = subject.color});
  if (deps_.usage && !subject.id.empty()) launch("subject sheet: usage", loadUsage(subject.id));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> SubjectAddFormScreenCubit::loadUsage(std::string id) {
  // classesPerWeek is left false, so the weekly range is not requested here.
  SubjectUsageParams params{.subjectIds = {id}, .classes = true, .tasks = true, .exams = true};
  auto request = deps_.usage->call(params);
  const Result<std::vector<SubjectUsageModel>> usage = co_await std::move(request);
  // Usage is extra information: on failure or an empty list the sheet keeps what it has and shows
  // no error.
  if (!usage || usage->empty()) co_return;
  // The user may have pressed save while this was loading. Passing the current enum keeps
  // updateInProgress from being reset to none. One id was asked for, so the first entry is taken.
  emit(state().copyWith({.updateSubjectStateEnum = state().updateSubjectStateEnum,
                         .usage = std::optional<SubjectUsageModel>(usage->front())}));
}

void SubjectAddFormScreenCubit::initialiseColourForNewSubject() {
  std::vector<std::string> used;
  // Upper case makes "#ff7a59" and "#FF7A59" count as the same used colour.
  for (const SubjectModel& s : knownSubjects()) used.push_back(upper(s.color));
  // Goes through the listener rather than emitting directly, so colourUsedBy is worked out for the
  // chosen colour as well.
  onColorChangeListener(SubjectColor{.hexCode = nextSubjectColour(used)});
}

void SubjectAddFormScreenCubit::onPrefillName(const std::string& name) {
  nameController.setText(name);
  // Called explicitly so the state gets the name and the duplicate check runs on it.
  onNameChanged(name);
}

void SubjectAddFormScreenCubit::onNameChanged(const std::string& text) {
  // Trimmed and lower-cased on both sides, so " math " matches an existing "Math". A blank name
  // gives an empty key and skips the search, and so never counts as a duplicate.
  const std::string key = asciiLower(model::trim(text));
  std::string duplicate;
  if (!key.empty()) {
    for (const SubjectModel& s : knownSubjects()) {
      // While editing, the subject's own entry is skipped, or keeping its name would block the
      // save.
      if (isUpdate_ && s.id == state().updateData.id) continue;
      if (asciiLower(model::trim(s.title)) == key) {
        // A match has a non-blank title because the key is not empty, so an empty
        // duplicateSubjectName reliably means that no duplicate was found.
        duplicate = s.title;
        break;
      }
    }
  }
  // The text is stored as typed, spaces included; trimming happens when the request is built.
  emit(state().copyWith({.subjectName = text, .duplicateSubjectName = duplicate}));
}

void SubjectAddFormScreenCubit::onColorChangeListener(const SubjectColor& colour) {
  std::string usedBy;
  const std::string wanted = upper(colour.hexCode);
  if (!wanted.empty()) {
    for (const SubjectModel& s : knownSubjects()) {
      // Same exclusion as in onNameChanged(). Unlike a duplicate name, a shared colour does not
      // block saving; it is only recorded in the state.
      if (isUpdate_ && s.id == state().updateData.id) continue;
      if (upper(s.color) == wanted) {
        usedBy = s.title;
        break;
      }
    }
  }
  emit(state().copyWith({.selectedColor = colour, .colourUsedBy = usedBy}));
}

void SubjectAddFormScreenCubit::onIconChanged(const std::string& icon) {
  // With "book" selected, picking "book" again stores an empty text, which an update then sends as
  // null.
  emit(state().copyWith({.selectedIcon = icon == state().selectedIcon ? std::string() : icon}));
}

void SubjectAddFormScreenCubit::onSavePressed() {
  // Checked here again, one condition at a time, so the log can tell which one blocked the save.
  // onSubmit() and onUpdate() do not repeat these checks, so calling them directly skips them.
  if (model::trim(state().subjectName).empty()) {
    log("subject_save_blocked", {{"reason", "empty"}});
    return;
  }
  if (!state().duplicateSubjectName.empty()) {
    log("subject_save_blocked", {{"reason", "duplicate"}});
    return;
  }
  if (isUpdate_)
    onUpdate();
  else
    onSubmit();
}

void SubjectAddFormScreenCubit::onSubmit() {
  if (isClosed()) return;
  // Creating uses updateInProgress too, as there is no separate value for it. The emit leaves the
  // draft fields alone, so they can still be read from the state below.
  emit(state().copyWith({.updateSubjectStateEnum = UpdateSubjectStateEnum::updateInProgress}));
  std::string photo = state().selectedImage;
  // The default is asked for only when no image was picked. If it is empty as well, the request
  // leaves the photo out.
  if (photo.empty() && deps_.defaultImageUrl) photo = deps_.defaultImageUrl();
  launch("subject sheet: create", create({.name = model::trim(state().subjectName),
                                          .color = state().selectedColor.hexCode,
                                          .photo = photo,
                                          .icon = state().selectedIcon}));
}

Task<void> SubjectAddFormScreenCubit::create(AddSubjectParams params) {
  auto request = deps_.add->call(params);
  const Result<AddSubjectResponseModel> created = co_await std::move(request);
  if (!created) {
    emit(state().copyWith({.updateSubjectStateEnum = UpdateSubjectStateEnum::failed, .errorMessage = created.error().message()}));
    co_return;
  }
  // The request can succeed while the server refuses the subject. A refusal without a message is
  // shown as a duplicate name.
  if (!created->success) {
    emit(state().copyWith({.updateSubjectStateEnum = UpdateSubjectStateEnum::failed,
                           .errorMessage = created->message.empty() ? kDuplicateSubjectMessage : created->message}));
    co_return;
  }
  nameController.clear();
  boost::json::object source;
  // The source is logged only if the opener set one; otherwise the event goes out with no
  // parameters.
  if (source_) source["source"] = std::string(wireString(*source_));
  log("subject_created", source);
  log("subject_added",
      {{"subject_id", ""}, {"subject_name", created->data.title}, {"timestamp", DateTime::now().toIso8601String()}});
  // Read after the wait, not before the request, so changes made to the list in the meantime are
  // kept.
  std::vector<SubjectModel> subjects = knownSubjects();
  subjects.push_back(created->data);
  publish(std::move(subjects));
  // The colour, image and error are given explicitly because fields left out would keep the values
  // of the subject just created.
  emit(state().copyWith({.updateSubjectStateEnum = UpdateSubjectStateEnum::createSuccess,
                         .updateData = created->data,
                         .selectedColor = SubjectColor{},
                         .selectedImage = "",
                         .errorMessage = ""}));
}

void SubjectAddFormScreenCubit::onUpdate() {
  if (isClosed()) return;
  emit(state().copyWith({.updateSubjectStateEnum = UpdateSubjectStateEnum::updateInProgress}));
  launch("subject sheet: update", sendUpdate({.id = state().updateData.id,
                                              .name = model::trim(state().subjectName),
                                              .color = state().selectedColor.hexCode,
                                              .photo = state().selectedImage,
                                              .icon = state().selectedIcon}));
}

Task<void> SubjectAddFormScreenCubit::sendUpdate(UpdateSubjectParams params) {
  auto request = deps_.update->call(params);
  const Result<AddSubjectResponseModel> updated = co_await std::move(request);
  if (!updated) {
    emit(state().copyWith({.updateSubjectStateEnum = UpdateSubjectStateEnum::failed, .errorMessage = updated.error().message()}));
    co_return;
  }
  const SubjectModel saved = updated->data;
  if (deps_.preferences) deps_.preferences->setSubjectIcon(saved.id);
  log("subject_updated");
  std::vector<SubjectModel> subjects = knownSubjects();
  // Replaces the entry with the same id in place, so the order of the list stays. If no entry
  // matches, the list is published unchanged.
  for (SubjectModel& s : subjects)
    if (s.id == saved.id) s = saved;
  publish(std::move(subjects));
  emit(state().copyWith({.updateSubjectStateEnum = UpdateSubjectStateEnum::updateSuccess, .updateData = saved}));
}

void SubjectAddFormScreenCubit::deleteSubject() {
  if (isClosed()) return;
  emit(state().copyWith({.updateSubjectStateEnum = UpdateSubjectStateEnum::deleteInProgress}));
  launch("subject sheet: delete", sendDelete(state().updateData.id));
}

Task<void> SubjectAddFormScreenCubit::sendDelete(std::string id) {
  // The coroutine owns its id and passes a copy on, because the id is needed again after the wait
  // to remove the entry.
  auto request = deps_.remove->call(id);
  const Result<bool> deleted = co_await std::move(request);
  if (!deleted) {
    emit(state().copyWith({.updateSubjectStateEnum = UpdateSubjectStateEnum::failed, .errorMessage = deleted.error().message()}));
    co_return;
  }
  if (deps_.preferences) deps_.preferences->setSubjectIcon(id);
  log("subject_deleted");
  std::vector<SubjectModel> subjects = knownSubjects();
  // The entry leaves the list only once the server has confirmed; a failed delete returns earlier
  // and leaves the list untouched.
  std::erase_if(subjects, [&](const SubjectModel& s) { return s.id == id; });
  publish(std::move(subjects));
  emit(state().copyWith({.updateSubjectStateEnum = UpdateSubjectStateEnum::deleteSuccess}));
}

void SubjectAddFormScreenCubit::publish(std::vector<SubjectModel> subjects) {
  // The list is set before the announcement, so whoever refreshes on it reads the new subjects.
  // The announcement is made even when there is no list notifier.
  if (deps_.subjects) deps_.subjects->setValue(std::move(subjects));
  ScheduleChangeNotifiers{deps_.scheduleUpdate, deps_.refresh, deps_.calendarRefresh}.announce(
      ScheduleUpdateNotifierEnum::all);
}

void SubjectAddFormScreenCubit::log(const std::string& event, boost::json::object parameters) {
  if (deps_.analytics) deps_.analytics->logAppEvent(event, parameters);
}

void SubjectAddFormScreenCubit::stateDispose() {
  nameController.clear();
  // Back to create mode; if this stayed true, the next save would go to onUpdate() with an emptied
  // updateData.
  isUpdate_ = false;
  source_.reset();
  // A fresh default state clears all draft fields at once, and the check keeps a closed cubit from
  // emitting.
  if (!isClosed()) emit(SubjectAddFormScreenState{});
}

}  // namespace plannora
