#pragma once
// ScanScheduleBloc: which of the scan entry's two views shows (the supported timetables first,
// then the hand-over to the camera). An OnScanScheduleViewChange event stores its view with the
// status viewUpdated.
//
// Lifetime: provided by the scan entry's route scope while it is shown. Threading: UI loop only.
#include <string>
#include <vector>

#include "platform/core/cubit.h"

namespace plannora {

enum class ScanScheduleActiveView { supportedSchedules, uploadSchedule };
enum class ScanScheduleStatus { initial, viewUpdated };

struct ScanScheduleState {
  ScanScheduleStatus status = ScanScheduleStatus::initial;
  ScanScheduleActiveView activeView = ScanScheduleActiveView::supportedSchedules;
  std::string errorText;
  std::vector<std::string> scannedClasses;
  bool operator==(const ScanScheduleState&) const = default;
};

struct OnScanScheduleViewChange {
  ScanScheduleActiveView view;
};

class ScanScheduleBloc final : public Cubit<ScanScheduleState> {
 public:
  ScanScheduleBloc() : Cubit(ScanScheduleState{}) {}
  void add(const OnScanScheduleViewChange& event) {
    ScanScheduleState next = state();
    next.activeView = event.view;
    next.status = ScanScheduleStatus::viewUpdated;
    emit(std::move(next));
  }
};

}  // namespace plannora
