#pragma once
// SubjectAddFormScreen: the one sheet in which a subject is created, edited or deleted. The
// header ("Cancel", "New subject" / "Edit subject", "Save"), the name with a preview tile and a
// warning for a name another subject has, the twelve colours (a hint when another subject
// uses the chosen one), the optional icon, and for an existing subject what uses it and
// "Delete subject" (after a confirmation naming what goes with it).
//
// show() opens it as a draggable sheet in its own dependency scope and completes with the
// saved subject after a create or an update, or with nothing after a delete or a cancel.
//
// Lifetime: the sheet's State hands the subject (or the new name) to the
// SubjectAddFormScreenCubit of its scope after the first frame. Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/features/manage_subject/subject_add_form_screen_cubit.h"
#include "platform/ui/state.h"

namespace plannora {

class SubjectAddFormView;
struct SubjectAddFormScreen {
  ui::Key key;
  std::optional<SubjectModel> subjectModel;
  std::string initialName;
  std::optional<SubjectCreatedSource> source;
  using State = SubjectAddFormView;

  static Task<std::optional<SubjectModel>> show(ui::BuildContext& context,
                                                std::optional<SubjectModel> subjectModel = std::nullopt,
                                                std::string initialName = "",
                                                std::optional<SubjectCreatedSource> source = std::nullopt);
};

class SubjectAddFormView : public ui::State<SubjectAddFormScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void confirmDelete(ui::BuildContext& context);
};

}  // namespace plannora
