/*
 * Keeps the chip row and the page view on the same kind of entry: the cubit moves the page
 * controller first, then emits the chosen category.
 */
#include "lib/features/schedule/create_bottom_sheet_categories.h"

namespace plannora {

boost::json::object CreateBottomSheetCategories::toJson() const {
  return {{"key", std::string(wireString(type))}, {"name", name}};
}

const std::vector<CreateBottomSheetCategories>& pnrCategoriesOptionsList() {
  using E = CreateScheduleBottomSheetViewsTypeEnum;
  static const std::vector<CreateBottomSheetCategories> list{
      {E::tasks, "Tasks"}, {E::classes, "Classes"}, {E::exam, "Exams"}, {E::holiday, "Holiday"}, {E::xtra, "Activities"}};
  return list;
}

void PNRStudyCategoryHListCubit::onPageChangeListener(int position, const CreateBottomSheetCategories& category) {
  // page() is read only with a page view attached; without one, just the selection changes.
  // Rounding spares a needless jump: at 1.6 on the way to page 2, position 2 already matches.
  if (pageController.hasClients() && static_cast<int>(std::lround(pageController.page())) != position)
    pageController.jumpToPage(position);
  emit(PNRStudyCategoryHListState{.selected = category});
}

}  // namespace plannora
