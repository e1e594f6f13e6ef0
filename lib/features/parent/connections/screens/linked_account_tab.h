#pragma once
// LinkedAccountTab: "Student Connect", the linked students with "View Calendar" and a delete
// control, and the older way to link one: the link form (name and e-mail) asks the service to
// mail the student a 4-digit code, then the code screen takes it.
//
// It uses the portal's shared LinkedAccountTabCubit (or `cubit`, for the tester) and fetches
// the list on open; pull-to-refresh fetches it again. Outcomes are toasts: "Otp sent", "Id
// removed", or the failure's message.
// Threading: UI loop only.
#include <memory>
#include <string>

#include "lib/features/parent/connections/linked_account_tab_cubit.h"
#include "platform/ui/state.h"

namespace plannora {

class LinkedAccountTabView;

struct LinkedAccountTab {
  ui::Key key;
  std::shared_ptr<LinkedAccountTabCubit> cubit;  // none: the registered one (else one of its own)
  using State = LinkedAccountTabView;
};

class LinkedAccountTabView : public ui::State<LinkedAccountTab> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  Task<void> openLinkForm(ui::BuildContext* context);
  Task<void> confirmDelete(ui::BuildContext* context, Children child);

  std::shared_ptr<LinkedAccountTabCubit> cubit_;
  bool ownsCubit_ = false;  // made here when the portal registered none
};

}  // namespace plannora
