#pragma once
// UploadPictureParams: a picture to upload — the file on the phone and what it is for.
// Sent as the multipart fields "file" and "uploadingFor" (the wire value of UploadingForEnum).
#include <string>
#include <string_view>

namespace plannora {

enum class UploadingForEnum { userImage, scheduleImage };

// "user_image" / "schedule_image".
std::string_view wireValue(UploadingForEnum value);

struct UploadPictureParams {
  std::string imagePath;
  UploadingForEnum uploadingFor = UploadingForEnum::userImage;
  bool operator==(const UploadPictureParams&) const = default;
};

}  // namespace plannora
