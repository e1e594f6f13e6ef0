#pragma once
// The state holders of the two detail pages with a picture header:
//   ExtraDetailsScreenCubit    an extra activity ("ACTIVITY")
//   HolidayDetailsScreenCubit  a holiday
// Each shows its entry, reloads it from the calendar (-3 .. +3 days around it) and changes its
// picture in place: upload the picked file, then patch the occurrence with the new address.
//
// Only the newest reload applies (an answer a newer one has overtaken is dropped). A picture
// change always ends its progress state: a failed upload or update, and also an upload that
// answers no address, end it with the failure state and keep the old picture.
//
// Lifetime: registered by their pages' scopes under the page's tag and closed with them; their
// requests run in their task scopes. Threading: UI loop only.
#include <memory>
#include <string>

#include "lib/entries/entry_response_models.h"
#include "lib/entries/holiday_params.h"
#include "lib/entries/xtra_params.h"
#include "lib/features/calendar/services/calendar_page_param.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/schedule_item.h"
#include "lib/network/upload_picture_params.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class XtraDetailsStateEnum { uploadFailed, inProgress, success, failure, none };

struct ExtraDetailsScreenState {
  ScheduleItem item = ScheduleItem::empty;
  XtraDetailsStateEnum stateEnum = XtraDetailsStateEnum::none;
  // item kept when not given; stateEnum falls back to none.
  struct Changes {
    std::optional<ScheduleItem> item;
    std::optional<XtraDetailsStateEnum> stateEnum;
  };
  ExtraDetailsScreenState copyWith(const Changes& c) const;
  bool operator==(const ExtraDetailsScreenState&) const;
};

enum class HolidayDetailsStateEnum { inProgress, success, failed, none };

struct HolidayDetailsScreenState {
  ScheduleItem item = ScheduleItem::empty;
  HolidayDetailsStateEnum stateEnum = HolidayDetailsStateEnum::none;
  std::string holidayName;
  bool isRefreshingOccurrence = false;
  // Every field kept when not given, except stateEnum, which falls back to none.
  struct Changes {
    std::optional<ScheduleItem> item;
    std::optional<HolidayDetailsStateEnum> stateEnum;
    std::optional<std::string> holidayName;
    std::optional<bool> isRefreshingOccurrence;
  };
  HolidayDetailsScreenState copyWith(const Changes& c) const;
  bool operator==(const HolidayDetailsScreenState&) const;
};

// The update a picture change sends for an activity: to the occurrence, not repeating.
UpdateXtraParams xtraPictureUpdate(const ScheduleItem& activity, const std::string& photo);
// The update a picture change sends for a holiday.
UpdateHolidayParams holidayPictureUpdate(const ScheduleItem& holiday, const std::string& photo);
// n + " day" / n + " days", n = whole days from start to end + 1; "" when a date is missing.
std::string holidayDayCountText(const ScheduleItem& holiday);

struct PictureDetailsDeps {
  std::shared_ptr<IUseCase<CalendarEventsDataModel, CalendarPageParam>> getCalendarData;
  std::shared_ptr<IUseCase<std::string, UploadPictureParams>> uploadPicture;
  // Optional app-wide signals.
  std::shared_ptr<RefreshNotifyModel> refresh;
  std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;
  void announce(ScheduleUpdateNotifierEnum kind) const;
};

class ExtraDetailsScreenCubit final : public Cubit<ExtraDetailsScreenState> {
 public:
  ExtraDetailsScreenCubit(PictureDetailsDeps deps, std::shared_ptr<IUseCase<bool, UpdateXtraParams>> updateXtra)
      : Cubit(ExtraDetailsScreenState{}), deps_(std::move(deps)), updateXtra_(std::move(updateXtra)) {}
  void onSetData(const ScheduleItem& entry);
  void uploadPictureAndUpdateXtra(const std::string& path);

 private:
  Task<void> refresh(ScheduleItem entry, int generation);
  Task<void> changePicture(std::string path);
  PictureDetailsDeps deps_;
  std::shared_ptr<IUseCase<bool, UpdateXtraParams>> updateXtra_;
  int generation_ = 0;
};

class HolidayDetailsScreenCubit final : public Cubit<HolidayDetailsScreenState> {
 public:
  HolidayDetailsScreenCubit(PictureDetailsDeps deps,
                            std::shared_ptr<IUseCase<HolidayUpdateResponseModel, UpdateHolidayParams>> updateHoliday,
                            std::shared_ptr<PersonalizedSettingsNotifier> personalised = nullptr)
      : Cubit(HolidayDetailsScreenState{}),
        deps_(std::move(deps)),
        updateHoliday_(std::move(updateHoliday)),
        personalised_(std::move(personalised)) {}
  void onSetData(const ScheduleItem& entry);
  void getPersonalisedSettingsNameInitialValue();
  void uploadPictureAndUpdateXtra(const std::string& path);

 private:
  Task<void> refresh(ScheduleItem entry, int generation);
  Task<void> changePicture(std::string path);
  PictureDetailsDeps deps_;
  std::shared_ptr<IUseCase<HolidayUpdateResponseModel, UpdateHolidayParams>> updateHoliday_;
  std::shared_ptr<PersonalizedSettingsNotifier> personalised_;
  int generation_ = 0;
};

}  // namespace plannora
