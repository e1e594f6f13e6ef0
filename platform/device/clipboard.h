#pragma once
// Clipboard: the phone's system clipboard (plain text).
//
// HeadlessClipboard keeps the text in memory and records every write, so tests can check what
// was copied. A host implementation can hand the text to the browser page.
//
// Lifetime: one per process, registered in the service locator at start-up.
// Threading: UI loop only.
//
//   co_await sl().get<Clipboard>()->setText("https://plannora.app/i/42");
#include <optional>
#include <string>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual Task<void> setText(std::string text) = 0;
  // The text on the clipboard; nullopt when it holds none.
  virtual Task<std::optional<std::string>> getText() = 0;
};

class HeadlessClipboard final : public Clipboard {
 public:
  Task<void> setText(std::string text) override;
  Task<std::optional<std::string>> getText() override;

  // Every text written, oldest first.
  const std::vector<std::string>& writes() const { return writes_; }

 private:
  std::optional<std::string> text_;
  std::vector<std::string> writes_;
};

}  // namespace plannora
