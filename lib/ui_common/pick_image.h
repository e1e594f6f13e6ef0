#pragma once
// onPickImage: lets the user pick a picture from the photo library with the app's one shared
// ImagePicker (from the service locator) and completes with its file path, or "" when the
// user cancels. A failure of the platform's picker (ImagePickerError) is printed and gives "";
// any other error is printed between two marker lines and passed on to the caller.
// Threading: UI loop only.
#include <string>

#include "platform/core/task.h"

namespace plannora {

Task<std::string> onPickImage();

}  // namespace plannora
