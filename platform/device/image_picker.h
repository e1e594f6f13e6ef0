#pragma once
// ImagePicker: the phone's photo picker, on the camera or the photo library. It answers the
// path of a local copy of the chosen picture, or nullopt when the user cancels.
//
// HeadlessImagePicker answers from a script of answers set by the test (or the host's
// in-page prompt): a path, a cancel, or an error. With no answer scripted the user cancels.
// It records the source of every request.
//
// Lifetime: one per process (the app's single shared picker), registered in the service
// locator at start-up. Threading: UI loop only.
//
//   picker.willPick("/tmp/cat.png");
//   std::optional<std::string> path = co_await picker.pickImage(ImagePickerSource::gallery);
#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

enum class ImagePickerSource { camera, gallery };

// The platform's picker failed: no access to the photos, or the picture could not be read.
struct ImagePickerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ImagePicker {
 public:
  virtual ~ImagePicker() = default;
  // The chosen picture's path; nullopt when cancelled. Throws ImagePickerError when the
  // platform's picker fails.
  virtual Task<std::optional<std::string>> pickImage(ImagePickerSource source) = 0;
};

class HeadlessImagePicker final : public ImagePicker {
 public:
  Task<std::optional<std::string>> pickImage(ImagePickerSource source) override;

  // Answers for the next requests, in order.
  void willPick(std::string path);
  void willCancel();
  void willFail(std::exception_ptr error);

  const std::vector<ImagePickerSource>& requests() const { return requests_; }

 private:
  struct Answer {
    std::optional<std::string> path;
    std::exception_ptr error;
  };
  std::deque<Answer> answers_;
  std::vector<ImagePickerSource> requests_;
};

}  // namespace plannora
