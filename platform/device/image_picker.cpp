/*
 * Plays back a queue of scripted answers, one per pick and oldest first.
 */
#include "platform/device/image_picker.h"

namespace plannora {

void HeadlessImagePicker::willPick(std::string path) { answers_.push_back(Answer{std::move(path), nullptr}); }
void HeadlessImagePicker::willCancel() { answers_.push_back(Answer{}); }
void HeadlessImagePicker::willFail(std::exception_ptr error) { answers_.push_back(Answer{std::nullopt, std::move(error)}); }

Task<std::optional<std::string>> HeadlessImagePicker::pickImage(ImagePickerSource source) {
  requests_.push_back(source);
  if (answers_.empty()) co_return std::nullopt;
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  // The answer is already off the queue, so a scripted error is thrown once and the next request
  // moves on.
  if (answer.error) std::rethrow_exception(answer.error);
  co_return answer.path;
}

}  // namespace plannora
