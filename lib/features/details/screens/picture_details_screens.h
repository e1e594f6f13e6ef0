#pragma once
// The two detail pages with a picture header:
//   ExtraDetailsScreen   ("extra-details-screen") an extra activity: picture or gradient, back,
//                        "Change photo"/"Add photo" and edit; the name, "ACTIVITY", the day and
//                        time range; who added it; the notes.
//   HolidayDetailsScreen ("holiday-details-screen") a holiday: picture or gradient, back, a
//                        picture button and edit (no edit from the parent's today and schedule
//                        pages); the name and "start — end · n days"; the date tiles, who added
//                        it, the note on skipped dates, the notes.
// A picture pick is ignored while one is open (and on the holiday page while it reloads); a
// cancelled pick changes nothing.
//
// (Their widget states are ExtraDetailsScreenViewState and HolidayDetailsScreenViewState.)
// Lifetime: they find their cubits in the locator under `cubitName`. Threading: UI loop only.
#include <string>

#include "lib/model/records/route_arguments.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/state.h"

namespace plannora {

class ExtraDetailsScreenViewState;
class HolidayDetailsScreenViewState;

struct ExtraDetailsScreen {
  ui::Key key;
  ScheduleItem item = ScheduleItem::empty;
  std::string cubitName;
  std::string returnPath;
  std::string childId;
  using State = ExtraDetailsScreenViewState;
};

struct HolidayDetailsScreen {
  ui::Key key;
  ScheduleItem item = ScheduleItem::empty;
  std::string cubitName;
  std::string returnPath;
  std::string childId;
  using State = HolidayDetailsScreenViewState;
};

class ExtraDetailsScreenViewState : public ui::State<ExtraDetailsScreen> {
 public:
  void initState() override;
  void didUpdateWidget(const ExtraDetailsScreen& old) override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void pickPicture();
  void onEdit(ui::BuildContext& context);
  bool picking_ = false;
};

class HolidayDetailsScreenViewState : public ui::State<HolidayDetailsScreen> {
 public:
  void initState() override;
  void didUpdateWidget(const HolidayDetailsScreen& old) override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void pickPicture();
  bool picking_ = false;
};

// The activity edit button's choice (see the edit scope).
struct ExtraEditChoice {
  bool askScope = false;
  UpdateScheduleScreenRouteArguments direct;
};
ExtraEditChoice chooseExtraEdit(const ScheduleItem& activity, const std::string& returnPath, const std::string& childId);
UpdateScheduleScreenRouteArguments extraEditOnlyThis(const ScheduleItem& activity, const std::string& returnPath,
                                                     const std::string& childId);
UpdateScheduleScreenRouteArguments extraEditAll(const ScheduleItem& activity, const std::string& returnPath);
// Whether the holiday page shows its edit button for a page opened from `returnPath`.
bool holidayEditShown(const std::string& returnPath);

}  // namespace plannora
