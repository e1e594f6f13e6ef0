// PageDocumentViewer: the system's document viewer, beside the phone. Opening a file the App
// saved in its data folder's handed-over folders (Documents/, Pictures/) shows a dialog
// ("open-file") with the file, served at /files/<folder>/<name>, to look at in the page, open in
// a new tab or download. Anything else (outside those folders, not a PDF or picture, missing)
// is not shown and open() answers false.
//
// open() completes as soon as the dialog is up, as a phone hands the file to its viewer and
// goes on; the dialog stays until the person closes it (or the host stops, which closes it).
//
// Lifetime: holds the prompts by reference; both outlive the App's run. Threading: the loop.
//
//   services.registerSingleton<DocumentViewer>(std::make_shared<PageDocumentViewer>(loop, prompts, dataDir));
#pragma once

#include <filesystem>

#include "host/page_prompts.h"
#include "platform/device/document_viewer.h"

namespace plannora::host {

class PageDocumentViewer final : public DocumentViewer {
 public:
  PageDocumentViewer(Executor loop, PagePrompts& prompts, std::filesystem::path dataDir)
      : loop_(std::move(loop)), prompts_(prompts), dataDir_(std::move(dataDir)) {}
  Task<bool> open(std::string path) override;

 private:
  Executor loop_;
  PagePrompts& prompts_;
  std::filesystem::path dataDir_;
};

}  // namespace plannora::host
