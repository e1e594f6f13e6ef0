// Carrying out an accepted proposal: each kind becomes the planner requests the manual editors
// send, with what the assistant left out filled in (today, the current academic year and term,
// an existing or new subject with an automatic colour). Study sessions, exams, holidays and
// activities go through the entry use cases the editors use; a class has a body of its own and
// is posted here, read by the same rule: an answer that says it failed, or holds no entry, is a
// failure, never an added entry. A payload missing a required value is refused with a fixed text
// before anything is sent.
#include <array>
#include <cctype>
#include <charconv>

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/features/chat/services/chat_action_rules.h"
#include "lib/features/chat/services/chat_repository.h"
#include "lib/network/api_paths.h"
#include "platform/core/co_try.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

namespace {

[[noreturn]] void refuseAction(std::string text) { throw std::runtime_error(std::move(text)); }

// What a step reaches the planner through; copied into each step's frame.
struct Planner {
  std::shared_ptr<IDioWrapper> wrapper;
  std::shared_ptr<IBottomSheetCreateRepository> entries;
};

// POSTs an entry body of this file's own; the answer must say it succeeded and hold the entry.
Task<Result<boost::json::object>> postEntry(std::shared_ptr<IDioWrapper> wrapper, APIModel endpoint,
                                           boost::json::object body) {
  auto call = wrapper->onPost(std::move(endpoint), boost::json::value(std::move(body)));
  CO_TRY_ASSIGN(ApiResponse response, co_await std::move(call));
  const auto* answer = response.data ? response.data->if_object() : nullptr;
  if (!answer) co_return std::unexpected(Failure(ServerFailure(kSomethingWentWrong)));
  const auto* success = answer->if_contains("success");
  if (success && success->is_bool() && !success->as_bool()) {
    const std::string message = json::optString(*answer, "message", std::string());
    co_return std::unexpected(Failure(ServerFailure(message.empty() ? kSomethingWentWrong : message)));
  }
  const auto* entry = answer->if_contains("data");
  if (!entry || !entry->is_object()) co_return std::unexpected(Failure(ServerFailure("The answer holds no entry")));
  co_return entry->as_object();
}

// The created class's answer is its first dated occurrence; a series the server could give no
// date (no chosen weekday falls in the year, or the year is over) answers with its ids alone.
bool hasDatedOccurrence(const boost::json::object& entry) {
  const auto* start = entry.if_contains("start_time");
  return start && start->is_string() && !start->as_string().empty();
}

// Runs one entry use case; its failure is this step's failure.
template <class UseCase, class Params>
Task<void> addEntry(std::shared_ptr<IBottomSheetCreateRepository> entries, Params params) {
  UseCase useCase(std::move(entries));
  auto call = useCase.call(params);
  auto created = co_await std::move(call);
  if (!created) throw created.error();
}

// A text value of the payload; absent or null gives "", another kind throws.
std::string payloadString(const boost::json::object& payload, std::string_view key) {
  return json::optString(payload, key, "");
}

// "name", else "title".
std::string payloadName(const boost::json::object& payload) {
  if (auto name = json::optString(payload, "name")) return trimmedText(*name);
  return trimmedText(payloadString(payload, "title"));
}

// An id that goes into a request path must be a plain token: letters, digits, '-' and '_'.
void checkId(const std::string& id, const char* what) {
  bool plain = !id.empty() && id.size() <= 128;
  for (char c : id) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
  if (!plain) refuseAction(std::string(what) + ": invalid task_id");
}

Task<boost::json::value> post(std::shared_ptr<IDioWrapper> wrapper, APIModel endpoint, boost::json::object body) {
  auto call = wrapper->onPost(std::move(endpoint), boost::json::value(std::move(body)));
  Result<ApiResponse> response = co_await std::move(call);
  if (!response) throw response.error();
  co_return response->data.value_or(nullptr);
}

Task<boost::json::value> get(std::shared_ptr<IDioWrapper> wrapper, APIModel endpoint) {
  auto call = wrapper->onGet(std::move(endpoint));
  Result<ApiResponse> response = co_await std::move(call);
  if (!response) throw response.error();
  co_return response->data.value_or(nullptr);
}

// The envelope's "data" when the body is an object.
const boost::json::value* dataOf(const boost::json::value& body) {
  if (!body.is_object()) return nullptr;
  return body.as_object().if_contains("data");
}

std::string createdId(const boost::json::value& body) {
  const auto* data = dataOf(body);
  if (!data || !data->is_object()) return {};
  const auto* id = data->as_object().if_contains("id");
  return id && id->is_string() ? std::string(id->as_string()) : std::string();
}

Task<std::string> findSubject(std::shared_ptr<IDioWrapper> wrapper, std::string name) {
  try {
    auto call = get(wrapper, APIPaths::userSubject(""));
    const boost::json::value body = co_await std::move(call);
    const auto* data = dataOf(body);
    co_return data ? subjectIdNamed(*data, name) : std::string();
  } catch (...) {
    co_return std::string();
  }
}

Task<std::optional<boost::json::object>> currentYear(std::shared_ptr<IDioWrapper> wrapper) {
  try {
    auto call = get(wrapper, APIPaths::academicYear());
    const boost::json::value body = co_await std::move(call);
    const auto* data = dataOf(body);
    const boost::json::value list = data ? *data : body;
    co_return pickCurrentAcademicYear(list.is_array() ? list.as_array() : boost::json::array{}, DateTime::now());
  } catch (...) {
    co_return std::nullopt;
  }
}

Task<void> createStudyTask(Planner planner, SuggestedAction action) {
  auto call = addEntry<AddTasksUseCase>(planner.entries, studyTaskParams(action.payload));
  co_await std::move(call);
}

Task<void> moveTask(Planner planner, SuggestedAction action) {
  const std::shared_ptr<IDioWrapper>& wrapper = planner.wrapper;
  const std::string id = payloadString(action.payload, "task_id");
  if (id.empty()) refuseAction("move_task: missing task_id");
  checkId(id, "move_task");
  boost::json::object body{{"entity_type", "TASK"}};
  const std::string start = payloadString(action.payload, "new_start");
  const std::string end = payloadString(action.payload, "new_end");
  if (!start.empty()) body["start_time"] = start;
  if (!end.empty()) body["end_time"] = end;
  if (!start.empty()) body["due_date"] = start;
  auto call = wrapper->onPatch(APIPaths::updateAllSchedule(id), boost::json::value(std::move(body)));
  Result<ApiResponse> response = co_await std::move(call);
  if (!response) throw response.error();
}

Task<void> markTaskDone(Planner planner, SuggestedAction action) {
  const std::shared_ptr<IDioWrapper>& wrapper = planner.wrapper;
  const std::string id = payloadString(action.payload, "task_id");
  if (id.empty()) refuseAction("mark_task_done: missing task_id");
  checkId(id, "mark_task_done");
  // The completion path is never answered from the response cache, so offline this fails
  // instead of reporting a completion the server never saw.
  auto call = get(wrapper, APIPaths::completeTask(id));
  co_await std::move(call);
}

Task<void> createSubject(Planner planner, SuggestedAction action) {
  const std::shared_ptr<IDioWrapper>& wrapper = planner.wrapper;
  const std::string name = payloadName(action.payload);
  if (name.empty()) refuseAction("create_subject: missing name");
  auto lookup = findSubject(wrapper, name);
  if (!(co_await std::move(lookup)).empty()) co_return;
  std::string color = trimmedText(payloadString(action.payload, "color"));
  if (color.empty()) color = automaticSubjectColor(name);
  auto create = post(wrapper, APIPaths::userSubject(""), boost::json::object{{"name", name}, {"color", color}});
  const boost::json::value body = co_await std::move(create);
  if (!createdId(body).empty()) co_return;
  auto again = findSubject(wrapper, name);
  if ((co_await std::move(again)).empty()) refuseAction("create_subject: could not create \"" + name + "\"");
}

Task<void> createClass(Planner planner, SuggestedAction action) {
  const std::shared_ptr<IDioWrapper>& wrapper = planner.wrapper;
  const std::string title = trimmedText(payloadString(action.payload, "title"));
  if (title.empty()) refuseAction("create_class: missing title");
  const std::optional<DateTime> oneOff = oneOffDate(action.payload);
  std::optional<boost::json::object> year;
  if (!oneOff) {
    auto fetch = currentYear(wrapper);
    year = co_await std::move(fetch);
  }

  auto lookup = findSubject(wrapper, title);
  std::string subjectId = co_await std::move(lookup);
  bool createdSubject = false;
  if (subjectId.empty()) {
    auto create = wrapper->onPost(APIPaths::userSubject(""),
                                  boost::json::value(boost::json::object{{"name", title}, {"color", automaticSubjectColor(title)}}));
    Result<ApiResponse> created = co_await std::move(create);
    if (created) {
      subjectId = createdId(created->data.value_or(nullptr));
      createdSubject = !subjectId.empty();
    } else {
      auto again = findSubject(wrapper, title);
      subjectId = co_await std::move(again);
    }
  }
  if (subjectId.empty()) refuseAction("create_class: could not resolve subject \"" + title + "\"");

  const boost::json::object body = classBody(action.payload, subjectId, year, oneOff, DateTime::now().toLocal());
  auto create = postEntry(wrapper, APIPaths::addNewClass(), body);
  Result<boost::json::object> posted = co_await std::move(create);
  if (posted && !hasDatedOccurrence(*posted)) {
    // Saved, but it would show nowhere: take it away again and say why rather than report an
    // entry that is on no day of the calendar as added.
    std::string id = payloadString(*posted, "schedule_id");
    if (id.empty()) id = payloadString(*posted, "id");
    if (!id.empty()) {
      auto remove = wrapper->onDelete(APIPaths::updateSchedule(id));
      Result<ApiResponse> removed = co_await std::move(remove);
      if (!removed) log::warn("create_class: the undated class {} was not taken away: {}", id, removed.error().message());
    }
    posted = std::unexpected(Failure(ServerFailure(
        "\"" + title + "\" was not added: none of its days fall in your academic year" +
        (year ? std::string() : std::string(" (no academic year was found)")) + ".")));
  }
  if (posted) co_return;
  const Failure failed = posted.error();
  if (createdSubject) {
    // The subject was made only for this class: take it away again rather than leave a subject
    // the student never asked for. When that fails too, say that it stays.
    auto remove = wrapper->onDelete(APIPaths::userSubject(subjectId));
    Result<ApiResponse> removed = co_await std::move(remove);
    if (!removed)
      throw Failure(ServerFailure(failed.message() + " (the new subject \"" + title + "\" was kept)"));
  }
  throw failed;
}

Task<void> createExam(Planner planner, SuggestedAction action) {
  auto call = addEntry<AddExamsUseCase>(planner.entries, examParams(action.payload));
  co_await std::move(call);
}

Task<void> createHoliday(Planner planner, SuggestedAction action) {
  auto call = addEntry<AddHolidayUseCase>(planner.entries, holidayParams(action.payload));
  co_await std::move(call);
}

Task<void> createXtra(Planner planner, SuggestedAction action) {
  auto call = addEntry<AddXtraUseCase>(planner.entries, xtraParams(action.payload, DateTime::now().toLocal()));
  co_await std::move(call);
}

}  // namespace

Task<void> ChatRemoteDataSourceImpl::executeAcceptedAction(SuggestedAction action) {
  using Step = Task<void> (*)(Planner, SuggestedAction);
  static const std::array<std::pair<std::string_view, Step>, 8> kSteps{{{"create_study_task", createStudyTask},
                                                                        {"move_task", moveTask},
                                                                        {"mark_task_done", markTaskDone},
                                                                        {"create_class", createClass},
                                                                        {"create_exam", createExam},
                                                                        {"create_subject", createSubject},
                                                                        {"create_holiday", createHoliday},
                                                                        {"create_xtra", createXtra}}};
  for (const auto& [type, step] : kSteps) {
    if (type != action.type) continue;
    // The entry layer over the same wrapper: plain objects, made per action.
    auto entries =
        std::make_shared<BottomSheetCreateRepositoryImpl>(std::make_shared<BottomSheetCreateRemoteDataSourceImpl>(wrapper_));
    auto work = step(Planner{wrapper_, std::move(entries)}, std::move(action));
    co_await std::move(work);
    co_return;
  }
  refuseAction("Unknown action type: " + action.type);
}

}  // namespace plannora
