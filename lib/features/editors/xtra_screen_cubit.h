#pragma once
// XtraScreenCubit: the form that creates an extra activity (club, sport, job ...), the
// activity page of the new-entry sheet. UpdateXtraScreenCubit: the screen that changes one
// occurrence or the whole series of an activity, or deletes it.
//
//   XtraScreenCubit form(deps);
//   form.onEventTypeChangeListener(xtraTypeList()[1]);
//   form.onOccurChangeListener(repeating);           // the repeat panel then sets the rule
//   form.onSubmit(formKey, context, closeSheet);
//
// An activity is either once (one date, a start and an end time) or repeating (daily, weekly on
// chosen weekdays, monthly on a day of the month) between two repetition dates. A newly picked
// picture is uploaded first; a failed upload is reported and the activity saved without one.
// An update sends only what changed: times equal to the stored ones to the minute, repetition
// dates on the same days and unchanged weekdays are left out. An absent date or time is never
// filled in with the current moment. A second save or delete while one is in flight does
// nothing.
//
// Lifetime: registered by the dependency scopes of their screens and closed with them; work
// in flight emits nothing after close. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/entries/entry_save.h"
#include "lib/entries/delete_schedule_params.h"
#include "lib/entries/xtra_params.h"
#include "lib/features/editors/holiday_screen_cubit.h"
#include "lib/features/editors/repeat_setting_bottom_sheet_cubit.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/enums/date_format_enum.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/mode_type_model.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "lib/model/records/route_arguments.h"
#include "lib/model/records/schedule_item.h"
#include "lib/network/upload_picture_params.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

inline constexpr const char* kPleaseSelectEventType = "Please select your event type";
inline constexpr const char* kPleaseEnterName = "Please enter name";
inline constexpr const char* kXtraColourNote =
    "Activities are always violet \u2014 so they never clash with your subject colours. Nothing to pick.";

// "academic" or "nonAcademic".
std::string xtraTypeWire(const XtraTypeModel& type);
// The offered type an entry's stored event type stands for; "Academic" when none matches.
XtraTypeModel xtraTypeOf(const ScheduleItem& entry);

enum class CreateXtraStateEnum { uploadingInProgress, uploadSuccess, uploadFailed, submitting, success, failed, none };

struct XtraScreenState {
  GlobalSettingsData settingsData = GlobalSettingsData::makeEmpty();
  std::optional<XtraTypeModel> selectedEventType = xtraTypeList().front();
  GeneralOccurrenceModel selectedOccurs = onceOccurrence();
  std::vector<DayOfWeekModel> selectedDays;
  std::optional<DateTime> selectedDate;
  std::optional<DateTime> startTime;  // only the time of day counts
  std::optional<DateTime> endTime;
  std::string selectedPhoto;  // a local file path, or empty
  std::string errorMessage;
  CreateXtraStateEnum stateEnum = CreateXtraStateEnum::none;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  std::optional<RepeatSettingBottomSheetState> lastRepeatSheetState;
  std::optional<ScheduleItem> savedItem;
  bool hasAttemptedSubmit = false;

  // A field left out keeps its value, except errorMessage, which falls back to empty.
  struct Changes {
    std::optional<GlobalSettingsData> settingsData;
    std::optional<std::optional<XtraTypeModel>> selectedEventType;
    std::optional<GeneralOccurrenceModel> selectedOccurs;
    std::optional<std::vector<DayOfWeekModel>> selectedDays;
    std::optional<std::optional<DateTime>> selectedDate;
    std::optional<std::optional<DateTime>> startTime;
    std::optional<std::optional<DateTime>> endTime;
    std::optional<std::string> selectedPhoto;
    std::optional<std::string> errorMessage;
    std::optional<CreateXtraStateEnum> stateEnum;
    std::optional<TimeFormatEnum> timeFormat;
    std::optional<std::optional<RepeatSettingBottomSheetState>> lastRepeatSheetState;
    std::optional<std::optional<ScheduleItem>> savedItem;
    std::optional<bool> hasAttemptedSubmit;
  };
  XtraScreenState copyWith(const Changes& c) const;
  bool operator==(const XtraScreenState&) const = default;
};

class XtraScreenCubit final : public Cubit<XtraScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ScheduleItem, XtraParams>> addXtra;
    std::shared_ptr<IUseCase<std::string, UploadPictureParams>> uploadPicture;  // optional
    std::shared_ptr<IUseCase<TimeFormatEnum, NoParams>> getTimeFormat;         // optional
    ScheduleChangeNotifiers notifiers;
  };
  explicit XtraScreenCubit(Deps deps) : Cubit(XtraScreenState{}), deps_(std::move(deps)) {}

  ui::TextEditingController nameController;
  ui::TextEditingController detailsController;

  void onInit();
  void setSettingsData(const GlobalSettingsData& data);
  void onEventTypeChangeListener(const XtraTypeModel& type);
  void onOccurChangeListener(const GeneralOccurrenceModel& occurs);
  void onDateChangedListener(const DateTime& date);
  void onStartTimeChangeListener(const DateTime& time);
  void onEndTimeChangeListener(const DateTime& time);
  void onImagePickListener(const std::string& path);
  void onRepeatingSettingsSaved(const RepeatSettingBottomSheetState& panel);
  bool isOccurNotSelected() const { return state().selectedOccurs == emptyOccurrence(); }
  bool isEventTypeNotSelect() const { return !state().selectedEventType.has_value(); }
  bool validateForm(ui::GlobalKey<ui::FormState>& formKey);
  // Validates and saves; the screen closes the sheet itself when its `closeOnSave` is set.
  void onSubmit(ui::GlobalKey<ui::FormState>& formKey);
  void reset();
  void onClearState() { reset(); }

  // The request a save would send now with the picture at `photoUrl`.
  XtraParams buildParams(const std::string& photoUrl) const;

 private:
  bool busy() const;

  Deps deps_;
};

enum class UpdateXtraStateEnum {
  uploadingInProgress, uploadSuccess, uploadFailed, submitting, success, failed,
  deleteInProgress, deleted, deleteFailed, none
};

struct UpdateXtraScreenState {
  ScheduleItem scheduleItem = ScheduleItem::empty;
  bool onlyThisOccurrence = false;
  std::string childId;
  XtraTypeModel selectedEventType = xtraTypeList().front();
  GeneralOccurrenceModel selectedOccurs = onceOccurrence();
  std::optional<DateTime> selectedDate;
  std::optional<DateTime> startTime;
  std::optional<DateTime> endTime;
  std::vector<DayOfWeekModel> selectedDays;
  bool daysFromPanel = false;  // the weekdays were chosen again in the repeat panel
  std::optional<DateTime> reocurranceStart;
  std::optional<DateTime> reocurranceEnd;
  bool addStartEndDateEnable = false;
  std::optional<int> selectedMonthDay;
  RepeatingTypeModel selectedRepeatingType = repeatingTypeList().front();
  std::string selectedPhoto;  // the stored picture's URL, a newly picked file path, or empty
  std::string errorMessage;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  UpdateXtraStateEnum stateEnum = UpdateXtraStateEnum::none;

  struct Changes {
    std::optional<ScheduleItem> scheduleItem;
    std::optional<bool> onlyThisOccurrence;
    std::optional<std::string> childId;
    std::optional<XtraTypeModel> selectedEventType;
    std::optional<GeneralOccurrenceModel> selectedOccurs;
    std::optional<std::optional<DateTime>> selectedDate;
    std::optional<std::optional<DateTime>> startTime;
    std::optional<std::optional<DateTime>> endTime;
    std::optional<std::vector<DayOfWeekModel>> selectedDays;
    std::optional<bool> daysFromPanel;
    std::optional<std::optional<DateTime>> reocurranceStart;
    std::optional<std::optional<DateTime>> reocurranceEnd;
    std::optional<bool> addStartEndDateEnable;
    std::optional<std::optional<int>> selectedMonthDay;
    std::optional<RepeatingTypeModel> selectedRepeatingType;
    std::optional<std::string> selectedPhoto;
    std::optional<std::string> errorMessage;
    std::optional<TimeFormatEnum> timeFormat;
    std::optional<UpdateXtraStateEnum> stateEnum;
  };
  UpdateXtraScreenState copyWith(const Changes& c) const;
  bool operator==(const UpdateXtraScreenState&) const = default;
};

class UpdateXtraScreenCubit final : public Cubit<UpdateXtraScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<bool, UpdateXtraParams>> updateXtra;
    std::shared_ptr<IUseCase<bool, DeleteScheduleParams>> deleteSchedule;
    std::shared_ptr<IUseCase<std::string, UploadPictureParams>> uploadPicture;  // optional
    std::shared_ptr<IUseCase<TimeFormatEnum, NoParams>> getTimeFormat;         // optional
    ScheduleChangeNotifiers notifiers;
  };
  explicit UpdateXtraScreenCubit(Deps deps) : Cubit(UpdateXtraScreenState{}), deps_(std::move(deps)) {}

  ui::TextEditingController nameController;
  ui::TextEditingController detailsController;

  void setArguments(const UpdateScheduleScreenRouteArguments& args);
  void onInit();
  void onEventTypeChangeListener(const XtraTypeModel& type);
  void onDateChangedListener(const DateTime& date);
  void onStartTimeChangeListener(const DateTime& time);
  void onEndTimeChangeListener(const DateTime& time);
  void onImagePickListener(const std::string& path);
  void onRepeatingSettingsSaved(const RepeatSettingBottomSheetState& panel);
  // The repeat panel's starting state: the entry's repeat type, its repetition dates, weekdays
  // and month day.
  RepeatSettingBottomSheetState initialRepeatPanelState() const;
  // The stored frequency: the series' type when known, else the entry's ("WEEKLY_V2" read as
  // "WEEKLY").
  std::string frequency() const;
  void onSubmit(ui::GlobalKey<ui::FormState>& formKey);
  void onDeleteSchedule();
  void reset();

  // The update a save would send now with the picture `photo`.
  UpdateXtraParams buildParams(const std::string& photo) const;

 private:
  bool busy() const;
  void onUpdated();

  Deps deps_;
};

}  // namespace plannora
