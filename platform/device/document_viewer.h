#pragma once
// DocumentViewer: the phone's way of showing a file the app saved (a downloaded PDF) in the
// system's viewer for its type, outside the app.
//
// HeadlessDocumentViewer shows nothing: it records each file it was asked to open and refuses
// a path that is not an existing regular file, as a real viewer would find nothing to show.
//
// Lifetime: one per process, registered in the service locator at start-up.
// Threading: UI loop only.
//
//   if (!co_await sl().get<DocumentViewer>()->open(path)) log::warn("no viewer for {}", path);
#include <string>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

class DocumentViewer {
 public:
  virtual ~DocumentViewer() = default;
  // True when the file was handed to a viewer. Completes once it is shown, not when the person
  // closes the viewer.
  virtual Task<bool> open(std::string path) = 0;
};

class HeadlessDocumentViewer final : public DocumentViewer {
 public:
  Task<bool> open(std::string path) override;

  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace plannora
