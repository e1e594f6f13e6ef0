#pragma once
// EntryDetailPageView<Cubit>: the frame every entry detail page shares, over the page's cubit:
// the student's header, the kind's own sections (summary card first), the caption "Your note"
// and the note card with the follow-up tag. It owns the note's text controller (starting with
// the record's note) and its focus node.
//
// Leaving: the back button drops the keyboard focus (which saves a note being edited), then pops
// the page with the cubit's TaskDetailsResult; a page closed any other way still saves an edited
// note (finish()) when it goes. A tap anywhere no control takes drops the focus.
//
// Lifetime: the view neither makes nor closes the cubit; the page that owns the cubit does.
// Threading: UI loop only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/features/parent/details/entry_detail_cubits.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/focus.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

// The parts of the frame that do not depend on the kind.
struct DetailFrameParts {
  DetailStudent student;
  bool seen = false;
  std::string tagLabel;
  bool isTagged = false;
  std::function<void()> onBack;
  std::function<void()> onToggleTag;
  std::function<void(const std::string&)> onNoteChanged;
  std::function<void()> onSaveNote;
  ui::TextEditingController* controller = nullptr;
  ui::FocusNode* focusNode = nullptr;
};
ui::Widget entryDetailFrame(ui::BuildContext& context, const DetailFrameParts& parts, std::vector<ui::Widget> sections);

// Pops the page in `context` with `result` (the opener reads it as a TaskDetailsResult).
void popWithResult(ui::BuildContext& context, const TaskDetailsResult& result);

template <class C>
class EntryDetailPageViewState;

template <class C>
struct EntryDetailPageView {
  ui::Key key;
  std::shared_ptr<C> cubit;
  DetailStudent student;
  bool seen = false;
  std::string note;  // the record's note: the field's first text
  std::string tagLabel;
  std::function<std::vector<ui::Widget>(ui::BuildContext&, const ui::StateOf<C>&)> sections;
  using State = EntryDetailPageViewState<C>;
};

template <class C>
class EntryDetailPageViewState : public ui::State<EntryDetailPageView<C>> {
 public:
  void initState() override { controller_.setText(this->widget().note); }
  void dispose() override {
    if (!left_) this->widget().cubit->finish();
  }
  ui::Widget build(ui::BuildContext& context) override {
    ui::BuildContext* page = &context;
    return ui::BlocBuilder<C>{
        .bloc = this->widget().cubit,
        .builder = [this, page](ui::BuildContext& ctx, const ui::StateOf<C>& s) -> ui::Widget {
          auto cubit = this->widget().cubit;
          DetailFrameParts parts{.student = this->widget().student,
                                 .seen = this->widget().seen,
                                 .tagLabel = this->widget().tagLabel,
                                 .isTagged = s.isTagged,
                                 .onBack = [this, page] { leave(*page); },
                                 .onToggleTag = [cubit] { cubit->toggleFollowUpTag(); },
                                 .onNoteChanged = [cubit](const std::string& text) { cubit->updateNote(text); },
                                 .onSaveNote = [cubit] { cubit->saveNote(); },
                                 .controller = &controller_,
                                 .focusNode = &focus_};
          return entryDetailFrame(ctx, parts, this->widget().sections(ctx, s));
        }};
  }

 private:
  void leave(ui::BuildContext& context) {
    if (left_) return;
    left_ = true;
    if (focus_.hasFocus()) ui::unfocusAll();  // saves the note being edited
    popWithResult(context, this->widget().cubit->finish());
  }

  ui::TextEditingController controller_;
  ui::FocusNode focus_;
  bool left_ = false;
};

}  // namespace plannora
