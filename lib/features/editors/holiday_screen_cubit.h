#pragma once
// HolidayScreenCubit: the form that creates a holiday (the holiday tab of the new-entry
// sheet), and UpdateHolidayEditScreenCubit: the screen that changes or deletes one.
//
// A save uploads a newly picked picture first; a failed upload is reported and the holiday is
// saved without a picture. A holiday covers whole days: it starts at 00:00:00 of its first day
// and ends at 23:59:59 of its last. A second save or delete while one is in flight does
// nothing.
//
// Lifetime: registered by their screens' dependency scopes and closed with them; work in
// flight emits nothing after close. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/entries/entry_save.h"
#include "lib/entries/delete_schedule_params.h"
#include "lib/entries/entry_response_models.h"
#include "lib/entries/holiday_params.h"
#include "lib/features/editors/holiday_date_range.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/schedule_item.h"
#include "lib/network/upload_picture_params.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

// What the user's settings call a break: "Holiday", "Vacation" or "Day Off".
std::string getDaysOffName(const GlobalSettingsData& settings);

// 00:00:00 of the start's day and 23:59:59 of the end's day (today's when absent).
DateTime holidayStart(const std::optional<DateTime>& startDate);
DateTime holidayEnd(const std::optional<DateTime>& endDate);

enum class CreateHolidayStateEnum { uploadingInProgress, uploadSuccess, uploadFailed, submitting, success, failed, none };

struct HolidayScreenState {
  std::optional<DateTime> startDate;
  std::optional<DateTime> endDate;
  std::string selectedPhoto;  // a local file path, or empty
  std::string errorMessage;
  CreateHolidayStateEnum stateEnum = CreateHolidayStateEnum::none;
  GlobalSettingsData settingsScreenData = GlobalSettingsData::makeEmpty();
  std::optional<ScheduleItem> savedItem;
  bool hasAttemptedSubmit = false;

  // A field left out keeps its value, except errorMessage, which falls back to empty.
  struct Changes {
    std::optional<std::optional<DateTime>> startDate;
    std::optional<std::optional<DateTime>> endDate;
    std::optional<std::string> selectedPhoto;
    std::optional<std::string> errorMessage;
    std::optional<CreateHolidayStateEnum> stateEnum;
    std::optional<GlobalSettingsData> settingsScreenData;
    std::optional<std::optional<ScheduleItem>> savedItem;
    std::optional<bool> hasAttemptedSubmit;
  };
  HolidayScreenState copyWith(const Changes& c) const;
  bool operator==(const HolidayScreenState&) const = default;
};

class HolidayScreenCubit final : public Cubit<HolidayScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ScheduleItem, HolidayParams>> addHoliday;
    std::shared_ptr<IUseCase<std::string, UploadPictureParams>> uploadPicture;
    ScheduleChangeNotifiers notifiers;
  };
  explicit HolidayScreenCubit(Deps deps) : Cubit(HolidayScreenState{}), deps_(std::move(deps)) {}

  ui::TextEditingController nameController;
  ui::TextEditingController notesController;

  void setSettingsData(const GlobalSettingsData& data);
  void onStartDateChangeListener(const DateTime& date);
  void onEndDateChangeListener(const DateTime& date);
  void onImagePickListener(const std::string& path);
  bool validateForm(ui::GlobalKey<ui::FormState>& formKey);
  void onSubmit(ui::GlobalKey<ui::FormState>& formKey);
  void reset();
  void onClearState() { reset(); }
  std::string daysOffName() const { return getDaysOffName(state().settingsScreenData); }

 private:
  bool busy() const;

  Deps deps_;
};

enum class UpdateHolidayEditScreenEnum {
  uploadingInProgress, uploadSuccess, uploadFailed, submitting, success, failed,
  deleteInProgress, deleted, deleteFailed, none
};

// What the edit route hands the screen.
struct UpdateHolidayArguments {
  ScheduleItem item = ScheduleItem::empty;
  std::string dayOffName;
  std::string childId;
};

struct UpdateHolidayEditScreenState {
  ScheduleItem item = ScheduleItem::empty;
  std::optional<DateTime> startDate;
  std::optional<DateTime> endDate;
  std::string selectedPhoto;  // the stored picture's URL, a newly picked file path, or empty
  std::string message;
  std::string dayOffName;
  std::string childId;
  UpdateHolidayEditScreenEnum stateEnum = UpdateHolidayEditScreenEnum::none;

  struct Changes {
    std::optional<ScheduleItem> item;
    std::optional<std::optional<DateTime>> startDate;
    std::optional<std::optional<DateTime>> endDate;
    std::optional<std::string> selectedPhoto;
    std::optional<std::string> message;
    std::optional<std::string> dayOffName;
    std::optional<std::string> childId;
    std::optional<UpdateHolidayEditScreenEnum> stateEnum;
  };
  UpdateHolidayEditScreenState copyWith(const Changes& c) const;
  bool operator==(const UpdateHolidayEditScreenState&) const = default;
};

class UpdateHolidayEditScreenCubit final : public Cubit<UpdateHolidayEditScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<HolidayUpdateResponseModel, UpdateHolidayParams>> updateHoliday;
    std::shared_ptr<IUseCase<bool, DeleteScheduleParams>> deleteSchedule;
    std::shared_ptr<IUseCase<std::string, UploadPictureParams>> uploadPicture;
    ScheduleChangeNotifiers notifiers;
  };
  explicit UpdateHolidayEditScreenCubit(Deps deps) : Cubit(UpdateHolidayEditScreenState{}), deps_(std::move(deps)) {}

  ui::TextEditingController nameController;
  ui::TextEditingController notesController;

  void onSetData(const UpdateHolidayArguments& args);
  void onStartDateChangeListener(const DateTime& date);
  void onEndDateChangeListener(const DateTime& date);
  void onImagePickListener(const std::string& path);
  // Whether the picture is the stored one (a web address) rather than a newly picked file.
  bool isFileImage() const;
  void onSubmit(ui::GlobalKey<ui::FormState>& formKey);
  void onDeleteSchedule();
  void reset();

 private:
  bool busy() const;
  // The update a save sends with the picture `photo`.
  UpdateHolidayParams buildParams(const std::string& photo) const;
  void onUpdated();

  Deps deps_;
};

}  // namespace plannora
