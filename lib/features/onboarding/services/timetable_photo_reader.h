#pragma once
// TimetablePhotoReader: hands a picked or taken picture of a timetable to the backend's reader
// ("/v2/extract-schedule") and answers the entries found.
//
// Before anything is uploaded:
//  - a PDF is refused with kPdfRefusedMessage (the reader takes pictures only; the upload would
//    fail later with a message about extensions that tells the student nothing);
//  - a HEIC/HEIF photo (what iPhones take) is turned into a JPEG copy in the temporary folder
//    when the image library reads it, and that copy is sent (and removed afterwards); when it
//    cannot be read the answer is kHeicUnreadableMessage.
// Everything else goes to the upload as it is (which checks the extension and shrinks large
// photos).
//
// Lifetime: made by the camera screen's scope; read() keeps what it needs by value, so the
// reader may go while a read is under way. Threading: UI loop (the conversion runs on a worker).
//
//   auto entries = co_await reader->read("/data/Picked/1-timetable.png");
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/core/failure.h"
#include "lib/services/extracted_schedule_entry.h"
#include "platform/core/task.h"

namespace plannora {

inline constexpr const char* kPdfRefusedMessage =
    "PDFs can't be scanned. Take a photo or a screenshot of your timetable and upload that instead.";
inline constexpr const char* kHeicUnreadableMessage =
    "That photo couldn't be opened. Try a JPG or PNG of your timetable.";

// The part of the file name after the last ".", lower-cased ("" without one).
std::string fileTypeOf(const std::string& path);

// A JPEG copy of a HEIC/HEIF picture in `temporaryDirectory`; nothing when it does not read.
std::optional<std::filesystem::path> heicToJpegNow(const std::filesystem::path& file,
                                                   const std::filesystem::path& temporaryDirectory);

class TimetablePhotoReader {
 public:
  using Extract = std::function<Task<Result<std::vector<ExtractedScheduleEntry>>>(std::string path)>;
  using Convert = std::function<std::optional<std::filesystem::path>(const std::filesystem::path&,
                                                                     const std::filesystem::path&)>;

  TimetablePhotoReader(Extract extract, std::filesystem::path temporaryDirectory, Convert convert = heicToJpegNow)
      : extract_(std::move(extract)), temporaryDirectory_(std::move(temporaryDirectory)), convert_(std::move(convert)) {}

  Task<Result<std::vector<ExtractedScheduleEntry>>> read(std::string path) const;

 private:
  Extract extract_;
  std::filesystem::path temporaryDirectory_;
  Convert convert_;
};

}  // namespace plannora
