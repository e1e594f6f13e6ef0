#pragma once
// The join-code screen's pieces:
//   JoinCodeCard        the QR code of the code's payload with a graduation cap in its middle
//                       (greyed under a "Scanned" check once scanned), a spinner while the
//                       first code loads, "Something went wrong" with "Try again" when there is
//                       none; under it "Works with the built-in camera on iPhone and Android"
//   JoinCodeStatusPill  the stage in words, with "This screen updates by itself"
//   SendLinkBlock       "CAN’T SCAN?" and "Send the link instead"
// Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/features/parent/connections/connected_students_state.h"
#include "platform/ui/widget.h"

namespace plannora {

struct JoinCodeCard {
  ConnectedStudentsState state;
  std::function<void()> onRetry;
  ui::Widget build(ui::BuildContext& context) const;
};

// The pill's two lines for a stage (the second empty when there is none).
struct JoinCodePillText {
  std::string title;
  std::string detail;
  bool operator==(const JoinCodePillText&) const = default;
};
JoinCodePillText joinCodePillText(const ParentJoinCodeStatus& status, bool linkShared);

struct JoinCodeStatusPill {
  ParentJoinCodeStatus status;
  bool linkShared = false;
  ui::Widget build(ui::BuildContext& context) const;
};

struct SendLinkBlock {
  std::function<void()> onShare;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
