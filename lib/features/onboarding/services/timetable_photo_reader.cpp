/*
 * Routes a picked file by its extension alone, without looking at its contents: one type ends in
 * an error, two take a detour through a converted temporary copy, and the rest reach the extract
 * callback directly.
 */
#include "lib/features/onboarding/services/timetable_photo_reader.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include <boost/asio/thread_pool.hpp>
#include <fmt/format.h>

#include "lib/design/compress_image.h"
#include "platform/core/log.h"
#include "platform/core/off_loop.h"

namespace plannora {

namespace fs = std::filesystem;

std::string fileTypeOf(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  // Searching the file name alone keeps a dot in a folder name from counting.
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  std::string type = name.substr(dot + 1);
  // tolower needs a non-negative value, hence unsigned char.
  std::ranges::transform(type, type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type;
}

std::optional<fs::path> heicToJpegNow(const fs::path& file, const fs::path& temporaryDirectory) {
  return jpegCopyNow(file, temporaryDirectory);
}

Task<Result<std::vector<ExtractedScheduleEntry>>> TimetablePhotoReader::read(std::string path) const {
  // Copies: the reader may be released while this runs.
  Extract extract = extract_;
  const std::string type = fileTypeOf(path);
  if (type == "pdf") co_return std::unexpected(UploadFileFailure(kPdfRefusedMessage));
  if (type != "heic" && type != "heif") co_return co_await extract(std::move(path));

  // One thread shared by every reader, so conversions run one after another.
  static boost::asio::thread_pool worker(1);
  auto convert = [convert = convert_, file = fs::path(path), dir = temporaryDirectory_] { return convert(file, dir); };
  std::optional<fs::path> jpeg = co_await offLoop(worker, std::move(convert));
  if (!jpeg) co_return std::unexpected(UploadFileFailure(kHeicUnreadableMessage));
  // The destructor deletes the copy after the awaited extract is done with it, whether that
  // succeeded or not; the error_code overload keeps a failed removal from throwing.
  struct RemoveCopy {
    fs::path copy;
    ~RemoveCopy() {
      std::error_code ignored;
      fs::remove(copy, ignored);
    }
  } removeCopy{*jpeg};
  co_return co_await extract(jpeg->string());
}

}  // namespace plannora
