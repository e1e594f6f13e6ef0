#pragma once
// Reads the members of a ZIP archive held in memory with libzip, within limits that hold
// whatever the archive's own headers claim: at most `maxMembers` files, each inflating to at
// most `maxMemberBytes`, all together to at most `maxTotalBytes`. Sizes are counted while
// inflating, so an archive that lies about them (a "zip bomb") stops at the cap.
//
// Threading: any (each call works on its own copy).
//
//   auto members = readZipMembers(bytes, {});
//   if (!members) reply(400, members.error());
#include <cstddef>
#include <expected>
#include <map>
#include <string>
#include <string_view>

namespace plannora {

struct ZipLimits {
  std::size_t maxMembers = 16;
  std::size_t maxMemberBytes = 2 * 1024 * 1024;
  std::size_t maxTotalBytes = 8 * 1024 * 1024;
};

// Member name -> content, directories left out; or a message saying what is wrong.
std::expected<std::map<std::string, std::string>, std::string> readZipMembers(std::string_view archive,
                                                                              const ZipLimits& limits);

}  // namespace plannora
