/*
 * Turns a ZIP archive held in memory into a map from member name to inflated content. One pass
 * over the entries inflates each file chunk by chunk and checks the size caps after every chunk.
 * The first problem ends the call with a message, and the members read so far are dropped.
 */
#include "backend/export/zip_archive.h"

#include <memory>

#include <zip.h>

namespace plannora {

std::expected<std::map<std::string, std::string>, std::string> readZipMembers(std::string_view archive,
                                                                              const ZipLimits& limits) {
  const std::string notZip = "The file is not a ZIP archive, or it is damaged";
  zip_error_t error;
  zip_error_init(&error);
  // The source reads the caller's bytes in place (freep 0: they stay the caller's).
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return std::unexpected(notZip);
  }
  zip_t* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (!opened) {
    // A successful open hands the source to the archive, which frees it; after a failed one it is
    // still ours to free.
    zip_source_free(source);
    return std::unexpected(notZip);
  }
  // Discarding closes the archive without writing. Each member's handle is declared later, so it
  // closes first.
  std::unique_ptr<zip_t, decltype(&zip_discard)> zip(opened, &zip_discard);

  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  if (count < 0) return std::unexpected(notZip);
  std::map<std::string, std::string> members;
  std::size_t total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const char* rawName = zip_get_name(zip.get(), i, ZIP_FL_ENC_GUESS);
    if (!rawName) return std::unexpected(notZip);
    const std::string name(rawName);
    if (name.ends_with('/')) continue;
    // Checked before inflating: once the default 16 are held, the next file is refused unread.
    if (members.size() >= limits.maxMembers)
      return std::unexpected("The archive holds more than " + std::to_string(limits.maxMembers) + " files");
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip.get(), i, 0), &zip_fclose);
    if (!file) return std::unexpected("\"" + name + "\" cannot be read (encrypted or damaged)");
    std::string content;
    char buffer[64 * 1024];
    while (true) {
      const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
      if (n < 0) return std::unexpected("\"" + name + "\" is damaged");
      if (n == 0) break;
      content.append(buffer, static_cast<std::size_t>(n));
      if (content.size() > limits.maxMemberBytes)
        return std::unexpected("\"" + name + "\" is larger than " + std::to_string(limits.maxMemberBytes / 1024) + " KB");
      // The total covers finished members only, so the current one is added: by default four
      // members of 2 MB just fit, and a fifth fails on its first chunk.
      if (total + content.size() > limits.maxTotalBytes)
        return std::unexpected("The archive's files are larger than " + std::to_string(limits.maxTotalBytes / 1024) +
                               " KB together");
    }
    total += content.size();
    members.emplace(name, std::move(content));
  }
  return members;
}

}  // namespace plannora
