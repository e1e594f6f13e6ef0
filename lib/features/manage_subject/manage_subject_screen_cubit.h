#pragma once
// ManageSubjectScreenCubit: the subject list.
//
//   onScreenViewed()   logs "subjects_view" and looks up the name of the current term
//   onInit()           loads the subjects (icons kept only on the phone filled in), sorted by
//                      name; then their weekly class counts (the first 50) and the one-time
//                      upload of those phone-only icons
//   onRefresh()        onInit() again (pull-to-refresh, a change of the app's subject list)
//   onInitListener() / onRemoveListener()  follow UsersSubjectsListNotifier
//   onSearchChanged(text), onClearSearch()  the search query (the controller is the cubit's)
//
// Lifetime: registered by ManageSubjectScreenDependencies while the list route is shown; work
// in flight emits nothing once it is closed. Threading: UI loop only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/manage_subject/services/subject_services.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/academic_year_model.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/cubit.h"
#include "platform/core/listenable.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct ManageSubjectScreenState {
  bool loading = true;
  bool isLoadingMore = false;
  bool hasError = false;
  std::string errorMessage;
  std::vector<SubjectModel> subjectItem;
  std::string searchQuery;
  std::string termName;
  std::map<std::string, SubjectUsageModel> usage;

  // The subjects whose name holds the trimmed, lower-cased query (all when it is empty).
  std::vector<SubjectModel> visibleSubjects() const;

  struct Changes {
    std::optional<bool> loading;
    std::optional<bool> hasError;
    std::optional<std::string> errorMessage;
    std::optional<std::vector<SubjectModel>> subjectItem;
    std::optional<std::string> searchQuery;
    std::optional<std::string> termName;
    std::optional<std::map<std::string, SubjectUsageModel>> usage;
  };
  // Fields left out keep their values; isLoadingMore always falls back to false.
  ManageSubjectScreenState copyWith(const Changes& c) const;
  bool operator==(const ManageSubjectScreenState&) const = default;
};

inline constexpr std::size_t kSubjectUsageBatch = 50;

class ManageSubjectScreenCubit final : public Cubit<ManageSubjectScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ManageSubjectResponseModel, NoParams>> getSubjects;
    std::shared_ptr<UsersSubjectsListNotifier> subjects;
    std::shared_ptr<IUseCase<AcademicYearListingResponseModel, NoParams>> getAllYears;
    std::shared_ptr<SubjectUsageCall> usage;
    std::shared_ptr<UpdateSubjectCall> update;
    std::shared_ptr<ISharedPreferenceService> preferences;
    std::shared_ptr<IAnalyticsService> analytics;
  };
  explicit ManageSubjectScreenCubit(Deps deps) : Cubit(ManageSubjectScreenState{}), deps_(std::move(deps)) {}
  ~ManageSubjectScreenCubit() override { onRemoveListener(); }

  ui::TextEditingController searchController;

  void onScreenViewed();
  void onInit();
  void onRefresh() { onInit(); }
  void onInitListener();
  void onRemoveListener();
  void onSearchChanged(const std::string& text);
  void onClearSearch();

 private:
  Task<void> loadTermName();
  Task<void> load();
  Task<void> uploadLocalIcons(std::vector<SubjectModel> server, std::map<std::string, std::string> local);

  Deps deps_;
  std::optional<ListenerId> listener_;
};

}  // namespace plannora
