#pragma once
// FormBottomSheetView: the new-entry hub. A centred title naming the kind being created, a row
// of five category chips, and below it one page per kind holding that kind's create form. It
// runs as a full-height sheet (closeOnSave: a saved form closes the sheet) or as the page of
// the "/add-new-event-screen" route.
//
// The first page is `initialIndex` (a page position, see pnrCategoriesOptionsList); it is
// selected after the first frame and again whenever the widget is rebuilt with new fields.
// The forms take their settings and subjects from FormViewCubit, registered by
// FormBottomSheetDependencies.
//
//   FormBottomSheetView{.initialIndex = kNewEntryClassesPage, .closeOnSave = true}
//
// Threading: UI loop only.
#include <memory>
#include <optional>

#include "lib/features/schedule/create_bottom_sheet_categories.h"
#include "lib/features/schedule/form_view_cubit.h"
#include "platform/ui/widget.h"

namespace plannora {

struct FormBottomSheetView {
  ui::Key key;
  int initialIndex = 0;
  bool closeOnSave = false;
  ui::Widget build(ui::BuildContext& context) const;
};

class FormBottomSheetViewWidgetState;
struct FormBottomSheetViewWidget {
  ui::Key key;
  int initialIndex = 0;
  bool closeOnSave = false;
  using State = FormBottomSheetViewWidgetState;
};

// The title of the hub for the selected kind, in the user's words for classes and holidays.
std::string newEntryTitle(CreateScheduleBottomSheetViewsTypeEnum kind, const GlobalSettingsData& settings);

class FormBottomSheetViewWidgetState : public ui::State<FormBottomSheetViewWidget> {
 public:
  void initState() override;
  void didUpdateWidget(const FormBottomSheetViewWidget& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void goToDefaultSelectedTab();
  ui::Widget content(ui::BuildContext& context, const FormViewState& form, const PNRStudyCategoryHListState& selection);
  ui::Widget page(ui::BuildContext& context, const FormViewState& form, int position);

  std::shared_ptr<FormViewCubit> form_;
  std::shared_ptr<PNRStudyCategoryHListCubit> categories_ = std::make_shared<PNRStudyCategoryHListCubit>();
};

}  // namespace plannora
