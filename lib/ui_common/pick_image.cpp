/*
 * Runs one gallery pick and sorts its outcome into a path, an empty string or a rethrown error.
 */
#include "lib/ui_common/pick_image.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/device/image_picker.h"

namespace plannora {

Task<std::string> onPickImage() {
  std::exception_ptr other;
  try {
    auto path = co_await sl().get<ImagePicker>()->pickImage(ImagePickerSource::gallery);
    co_return path.value_or("");
  } catch (const ImagePickerError& e) {
    log::debug("onPickImage: image could not be loaded: {}", e.what());
    co_return "";
  } catch (...) {
    other = std::current_exception();
  }
  log::debug("----------ERROR::onPickImage-----------");
  log::debug("{}", describeError(other, "unknown error"));
  log::debug("----------END-ERROR::onPickImage-----------");
  // Only the catch-all leads here, since the other paths have already returned; `other` is
  // therefore set, as rethrow_exception requires.
  std::rethrow_exception(other);
}

}  // namespace plannora
