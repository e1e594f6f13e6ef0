#pragma once
// The five kinds of entry the new-entry hub creates, in page order (Tasks, Classes, Exams,
// Holiday, Activities), and the state holder of the chip row that picks one.
//
// Page positions and the kinds' enum indexes differ: callers pass page positions
// (kNewEntry...Page).
//
// Threading: UI loop only.
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/enums/schedule_item_type.h"
#include "platform/core/cubit.h"
#include "platform/ui/page_view.h"

namespace plannora {

struct CreateBottomSheetCategories {
  CreateScheduleBottomSheetViewsTypeEnum type = CreateScheduleBottomSheetViewsTypeEnum::tasks;
  std::string name;
  bool isSelected = false;  // carried, not used by the hub

  // {"key": the kind's wire string, "name": name}
  boost::json::object toJson() const;
  bool operator==(const CreateBottomSheetCategories&) const = default;
};

// The hub's pages in order.
const std::vector<CreateBottomSheetCategories>& pnrCategoriesOptionsList();

struct PNRStudyCategoryHListState {
  CreateBottomSheetCategories selected{.type = CreateScheduleBottomSheetViewsTypeEnum::tasks, .name = "Task"};
  bool operator==(const PNRStudyCategoryHListState&) const = default;
};

// The chip row's selection and the page controller of the pages below it.
// Lifetime: created with the hub's state; the page controller must outlive the page view.
class PNRStudyCategoryHListCubit final : public Cubit<PNRStudyCategoryHListState> {
 public:
  PNRStudyCategoryHListCubit() : Cubit(PNRStudyCategoryHListState{}) {}

  // Shows page `position` and marks `category` as selected.
  void onPageChangeListener(int position, const CreateBottomSheetCategories& category);
  bool isFormSelected(const CreateBottomSheetCategories& category) const { return category == state().selected; }

  ui::PageController pageController{0};
};

}  // namespace plannora
