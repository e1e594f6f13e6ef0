#pragma once
// EntryDetailPage<Kind>: one entry detail page (class, exam, task or activity). It makes its
// cubit from the registered parent use cases and notifiers (or takes `cubit`, for the tester),
// shows the record through EntryDetailPageView, and closes the cubit when it goes; a follow-up
// sync already under way still finishes (FollowUpSync outlives the page).
//
//   ClassDetailsPage{.data = extraOr(state.extra, ClassDetailsData::sample())}
//
// Kind names the record, the cubit and the page's sections (see entry_detail_pages.h).
// Threading: UI loop only.
#include <memory>

#include "lib/features/parent/details/screens/entry_detail_page_view.h"

namespace plannora {

// The follow-up use cases and notifiers as registered by the parent portal's scope; any that is
// missing is left empty (nothing is sent for it).
EntryDetailDeps registeredEntryDetailDeps();

template <class Kind>
class EntryDetailPageState;

template <class Kind>
struct EntryDetailPage {
  ui::Key key;
  typename Kind::Data data;
  std::shared_ptr<typename Kind::Cubit> cubit;  // none: made from the registered services
  using State = EntryDetailPageState<Kind>;
};

template <class Kind>
class EntryDetailPageState : public ui::State<EntryDetailPage<Kind>> {
 public:
  void initState() override {
    cubit_ = this->widget().cubit;
    if (!cubit_) cubit_ = std::make_shared<typename Kind::Cubit>(this->widget().data, registeredEntryDetailDeps());
  }
  void dispose() override { cubit_->close(); }
  ui::Widget build(ui::BuildContext&) override {
    const typename Kind::Data& data = this->widget().data;
    auto cubit = cubit_;
    return EntryDetailPageView<typename Kind::Cubit>{
        .cubit = cubit_,
        .student = data.student,
        .seen = Kind::seen(data),
        .note = data.followUp.note,
        .tagLabel = Kind::tagLabel(data),
        .sections = [data, cubit](ui::BuildContext& context, const ui::StateOf<typename Kind::Cubit>& state) {
          return Kind::sections(context, data, *cubit, state);
        }};
  }

 private:
  std::shared_ptr<typename Kind::Cubit> cubit_;
};

}  // namespace plannora
