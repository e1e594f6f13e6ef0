#pragma once
// ManageSubjectScreen ("manage-subject-screen"): "Manage Subjects" with a back button, an add
// button and a kicker ("3 subjects · Fall"), a short intro, then the subjects: placeholders
// while loading, an empty state with "Add a subject", or a search field over "Your subjects",
// each row with its icon on a tint of its colour, its name and how many classes it has a
// week. A search that is not empty offers "Create “…”" for a subject of that name. Rows open
// the subject sheet; the list reloads after the sheet closes and whenever the app's subjects
// change.
//
// Lifetime: after its first frame it logs the view, loads and follows the subject notifier,
// which it leaves when it is disposed. Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/features/manage_subject/subject_add_form_screen_cubit.h"
#include "platform/ui/state.h"

namespace plannora {

class ManageSubjectScreenView;
struct ManageSubjectScreen {
  ui::Key key;
  using State = ManageSubjectScreenView;
};

class ManageSubjectScreenView : public ui::State<ManageSubjectScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void openSheet(ui::BuildContext& context, std::optional<SubjectModel> subject, std::string name,
                 std::optional<SubjectCreatedSource> source);
};

}  // namespace plannora
