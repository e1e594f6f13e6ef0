#pragma once
// ShareSheet: the phone's system share sheet, opened with a text to send to another app.
//
// HeadlessShareSheet records every text shared and can be told to fail the next share (as a
// platform whose share sheet cannot open), so callers' error handling can be tested.
//
// Lifetime: one per process, registered in the service locator at start-up.
// Threading: UI loop only.
//
//   co_await sl().get<ShareSheet>()->shareText("Join me on Plannora");
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

// The platform could not open the share sheet.
struct ShareError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Completes when the sheet has been shown; throws ShareError when it cannot be.
  virtual Task<void> shareText(std::string text) = 0;
};

class HeadlessShareSheet final : public ShareSheet {
 public:
  Task<void> shareText(std::string text) override;

  // The next shareText throws ShareError(message) and records nothing.
  void failNextWith(std::string message) { failure_ = std::move(message); }
  const std::vector<std::string>& shared() const { return shared_; }

 private:
  std::optional<std::string> failure_;
  std::vector<std::string> shared_;
};

}  // namespace plannora
