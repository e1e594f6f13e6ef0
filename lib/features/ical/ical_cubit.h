#pragma once
// IcalCubit: the calendar-feed screen ("/i-cal-screen"): the feeds, the set-up introduction,
// the guided form for a new feed and the sheet that edits or deletes one.
//
//   getICalUrls(isRefresh)   loads the feeds (no loading state on a refresh)
//   submitIcal()             adds the form's feed; editIcal() saves the edited one;
//                            onDelete() deletes it. Each is ignored while a request of its
//                            family runs or when the form does not validate (the feed
//                            address must be an absolute URL)
//   onEditClick(feed) / resetBottomSheet()  what the sheet edits
//
// Lifetime: registered by ICalScreenDependencies while the route is shown (or by whoever sets
// the scope up first); work in flight emits nothing once it is closed. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/core/use_case.h"
#include "lib/model/records/date_format_model.h"
#include "lib/model/records/ical_data.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"

namespace plannora {

enum class ICalStateEnums { inProgress, success, failed, none, icalAddtionLoading, deleteLoading, icalAdded, icalDeleted };
enum class AddIcalViewEnums { list, setup, edit };

struct IcalState {
  ICalStateEnums stateEnums = ICalStateEnums::inProgress;
  std::string errorMessage;
  std::vector<ICalUrlListModel> urlList;
  std::string title;
  std::string url;
  bool isEditing = false;
  std::string iCalId;
  AddIcalViewEnums addIcalViewEnums = AddIcalViewEnums::list;
  ICalendarTypeModel selectedICalTypeModel = unsetICalendarType();
  bool operator==(const IcalState&) const = default;
};

// The feed address check of the form and the sheet: "" when valid.
std::string validateIcalUrl(const std::string& url);

class IcalCubit final : public Cubit<IcalState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ICalUrlListResponseModel, NoParams>> getUrls;
    std::shared_ptr<IUseCase<ICalAddedModelResponse, ICalApiParams>> add;
    std::shared_ptr<IUseCase<bool, UpdateICalApiParams>> update;
    std::shared_ptr<IUseCase<bool, std::string>> remove;
  };
  explicit IcalCubit(Deps deps) : Cubit(IcalState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;

  void getICalUrls(bool isRefresh = false);
  void onRefresh() { getICalUrls(true); }
  void submitIcal();
  void editIcal();
  void onDelete();
  void onTitleChange(const std::string& text);
  void onUrlChange(const std::string& text);
  void onICalendarTypeChanged(const ICalendarTypeModel& provider);
  void updateICalViewState(AddIcalViewEnums mode);
  void setStateToAddICal();
  void onEditClick(const ICalUrlListModel& feed);
  void resetBottomSheet();
  std::string getBottomSheetTitle() const { return state().isEditing ? "Edit ICal" : "Add ICal"; }
  std::string getActionButtonTitle() const { return state().isEditing ? "Edit" : "Add Save"; }
  // Whether the last request sent was an add, an edit or a delete (not a load).
  bool lastRequestWasAChange() const { return lastRequestWasAChange_; }

 private:
  bool formIsValid();
  void update(const std::function<void(IcalState&)>& change);
  Task<void> load(bool isRefresh);
  Task<void> add(ICalApiParams params);
  Task<void> save(UpdateICalApiParams params);
  Task<void> remove(std::string id);

  Deps deps_;
  bool lastRequestWasAChange_ = false;
};

}  // namespace plannora
