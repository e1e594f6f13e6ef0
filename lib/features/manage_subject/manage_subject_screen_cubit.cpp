/*
 * Loads the user's subjects, prepares them for the list and publishes each stage as a new state. A
 * load first emits the sorted subjects, then asks for their usage and emits that, and finally
 * sends up icons held in the preferences. The term name is fetched by a separate task, so neither
 * waits for the other. A change in the app's subject list leads back into the same load through
 * the listener.
 */
#include "lib/features/manage_subject/manage_subject_screen_cubit.h"

#include <algorithm>

#include "lib/model/core/json_fields.h"
#include "lib/features/manage_subject/subject_texts.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

// Matches anywhere in the title: the query " Chem " becomes "chem" and finds "Biochemistry". The
// order of subjectItem is kept, so the result stays sorted.
std::vector<SubjectModel> ManageSubjectScreenState::visibleSubjects() const {
  const std::string query = asciiLower(model::trim(searchQuery));
  if (query.empty()) return subjectItem;
  std::vector<SubjectModel> out;
  for (const SubjectModel& s : subjectItem)
    if (asciiLower(s.title).find(query) != std::string::npos) out.push_back(s);
  return out;
}

// An optional that is set wins even when its value is empty: passing searchQuery = "" clears the
// query, while leaving it out keeps the old one.
ManageSubjectScreenState ManageSubjectScreenState::copyWith(const Changes& c) const {
  return {.loading = c.loading.value_or(loading),
          .isLoadingMore = false,
          .hasError = c.hasError.value_or(hasError),
          .errorMessage = c.errorMessage.value_or(errorMessage),
          .subjectItem = c.subjectItem.value_or(subjectItem),
          .searchQuery = c.searchQuery.value_or(searchQuery),
          .termName = c.termName.value_or(termName),
          .usage = c.usage.value_or(usage)};
}

void ManageSubjectScreenCubit::onScreenViewed() {
  if (isClosed()) return;
  if (deps_.analytics) deps_.analytics->logAppEvent("subjects_view");
  if (deps_.getAllYears) launch("subjects: term name", loadTermName());
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ManageSubjectScreenCubit::loadTermName() {
  auto request = deps_.getAllYears->call(NoParams{});
  const Result<AcademicYearListingResponseModel> years = co_await std::move(request);
  // A failed lookup keeps the name already in the state and raises no error, since the list works
  // without it.
  if (!years) co_return;
  emit(state().copyWith({.termName = currentTermName(years->data, DateTime::now())}));
}

// loading is not set back to true, so a refresh leaves the present rows in place until the answer
// arrives. Clearing hasError first matters to the screen, whose toast needs a change from false to
// true: without it a second failure in a row would go unannounced.
void ManageSubjectScreenCubit::onInit() {
  if (isClosed()) return;
  if (!deps_.getSubjects) {
    emit(state().copyWith({.loading = false, .hasError = true, .errorMessage = kSomethingWentWrong}));
    return;
  }
  emit(state().copyWith({.hasError = false}));
  launch("subjects: load", load());
}

Task<void> ManageSubjectScreenCubit::load() {
  auto request = deps_.getSubjects->call(NoParams{});
  const Result<ManageSubjectResponseModel> loaded = co_await std::move(request);
  if (!loaded) {
    emit(state().copyWith({.loading = false, .hasError = true, .errorMessage = loaded.error().message()}));
    co_return;
  }
  const std::map<std::string, std::string> local =
      deps_.preferences ? deps_.preferences->getSubjectIcons() : std::map<std::string, std::string>{};
  std::vector<SubjectModel> subjects = loaded->data;
  // The server's icon wins; the local one fills in just where the server has none.
  for (SubjectModel& s : subjects) {
    if (!s.icon.empty()) continue;
    if (auto it = local.find(s.id); it != local.end()) s.icon = it->second;
  }
  // Comparing in lower case puts "art" before "Biology", which a plain comparison would reverse.
  // Subjects with equal names keep the server's order.
  std::stable_sort(subjects.begin(), subjects.end(),
                   [](const SubjectModel& a, const SubjectModel& b) { return asciiLower(a.title) < asciiLower(b.title); });
  emit(state().copyWith({.loading = false, .hasError = false, .errorMessage = "", .subjectItem = subjects}));

  if (!subjects.empty() && deps_.usage) {
    SubjectUsageParams params{.classes = true, .classesPerWeek = true};
    // Runs over the sorted list, so with 60 subjects the first 50 by name are asked about and the
    // other 10 get no usage entry.
    for (std::size_t i = 0; i < subjects.size() && i < kSubjectUsageBatch; ++i) params.subjectIds.push_back(subjects[i].id);
    auto asking = deps_.usage->call(params);
    const Result<std::vector<SubjectUsageModel>> usage = co_await std::move(asking);
    if (usage) {
      std::map<std::string, SubjectUsageModel> byId;
      for (const SubjectUsageModel& u : *usage) byId[u.subjectId] = u;
      emit(state().copyWith({.usage = byId}));
    }
  }
  // Passes the list as the server sent it, not the copy with icons filled in. With that copy, each
  // subject would seem to have its icon already and nothing would be uploaded.
  co_await uploadLocalIcons(loaded->data, local);
}

// Icons that older versions kept only on the phone go to the server once; an entry stays in
// the map only while its upload fails (the next load tries again).
Task<void> ManageSubjectScreenCubit::uploadLocalIcons(std::vector<SubjectModel> server,
                                                       std::map<std::string, std::string> local) {
  // Both parameters are copies living in the coroutine, so changing the preferences during the
  // loop does not disturb the iteration, even across the waits.
  if (!deps_.preferences) co_return;
  for (const auto& [id, icon] : local) {
    auto found = std::find_if(server.begin(), server.end(), [&](const SubjectModel& s) { return s.id == id; });
    if (found == server.end() || !found->icon.empty() || !deps_.update) {
      deps_.preferences->setSubjectIcon(id);
      continue;
    }
    // The name, colour and photo are the server's present values, sent along so that the request
    // differs from them in the icon alone.
    UpdateSubjectParams params{.id = id, .name = found->title, .color = found->color, .photo = found->photo, .icon = icon};
    auto request = deps_.update->call(params);
    const Result<AddSubjectResponseModel> sent = co_await std::move(request);
    if (sent) deps_.preferences->setSubjectIcon(id);
  }
}

void ManageSubjectScreenCubit::onInitListener() {
  // A second call while registered does nothing, so one change does not trigger two reloads.
  if (!deps_.subjects || listener_) return;
  listener_ = deps_.subjects->addListener([this] { onRefresh(); });
}

// Can be called repeatedly: the screen's dispose and the destructor both do. The callback holds a
// bare `this`, so it has to be removed before the cubit goes.
void ManageSubjectScreenCubit::onRemoveListener() {
  if (deps_.subjects && listener_) deps_.subjects->removeListener(*listener_);
  listener_.reset();
}

void ManageSubjectScreenCubit::onSearchChanged(const std::string& text) { emit(state().copyWith({.searchQuery = text})); }

void ManageSubjectScreenCubit::onClearSearch() {
  searchController.clear();
  emit(state().copyWith({.searchQuery = ""}));
}

}  // namespace plannora
