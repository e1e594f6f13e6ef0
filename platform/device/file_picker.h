#pragma once
// FilePicker: the phone's file chooser. The caller names the file-type groups it accepts (a
// label and the allowed extensions, lower case, without the dot; no extensions: any file);
// the picker answers the chosen paths, or nullopt when the user cancels.
//
// HeadlessFilePicker answers from a script set by the test (or the host's in-page prompt).
// Like a real chooser it only lets accepted files through: scripted paths that match none of
// the groups are left out. With no answer scripted the user cancels. It records each request.
//
// Lifetime: one per process, registered in the service locator at start-up.
// Threading: UI loop only.
//
//   auto paths = co_await picker.pickFiles({{.label = "Zip Files", .extensions = {"zip"}}}, true);
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

struct FileTypeGroup {
  std::string label;
  std::vector<std::string> extensions;
  bool operator==(const FileTypeGroup&) const = default;
};

// Whether the file's extension (case-insensitive) is in one of the groups; no groups, or a
// group without extensions, accepts any file.
bool isAcceptedFile(const std::string& path, const std::vector<FileTypeGroup>& groups);

class FilePicker {
 public:
  virtual ~FilePicker() = default;
  virtual Task<std::optional<std::vector<std::string>>> pickFiles(std::vector<FileTypeGroup> acceptedTypes,
                                                                   bool allowMultiple) = 0;
};

class HeadlessFilePicker final : public FilePicker {
 public:
  struct Request {
    std::vector<FileTypeGroup> acceptedTypes;
    bool allowMultiple = false;
  };

  Task<std::optional<std::vector<std::string>>> pickFiles(std::vector<FileTypeGroup> acceptedTypes,
                                                           bool allowMultiple) override;

  // Answers for the next requests, in order. With allowMultiple false only the first
  // accepted path is answered.
  void willPick(std::vector<std::string> paths) { answers_.push_back(std::move(paths)); }
  void willCancel() { answers_.push_back(std::nullopt); }

  const std::vector<Request>& requests() const { return requests_; }

 private:
  std::deque<std::optional<std::vector<std::string>>> answers_;
  std::vector<Request> requests_;
};

}  // namespace plannora
