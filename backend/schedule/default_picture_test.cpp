// The default picture a new subject points at: served without a session, as a PNG picture of
// its own size, the same bytes every time.
#include "backend/schedule/default_picture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>

#include "backend/http/running_backend_testing.h"

namespace plannora {
namespace default_picture_test {
namespace {

// The width and height a PNG's header gives (big-endian, after the signature and IHDR's tag).
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& png) {
  auto word = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  return png.size() > 24 ? std::pair{word(16), word(20)} : std::pair{0u, 0u};
}

class DefaultPicture : public RunningBackendTest {};

TEST_F(DefaultPicture, IsServedToAnyoneAsAPngPicture) {
  auto res = client_->Get("/default_images/default.png");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
  ASSERT_TRUE(res->body.starts_with("\x89PNG\r\n\x1a\n")) << "a PNG picture";
  EXPECT_EQ(pngSize(res->body), (std::pair<std::uint32_t, std::uint32_t>{800, 400}));
  EXPECT_EQ(res->body, defaultPicturePng()) << "drawn once, served the same";

  // Only that one name: another under the folder is not a picture of ours.
  auto other = client_->Get("/default_images/other.png");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404);
}

}  // namespace
}  // namespace default_picture_test
}  // namespace plannora
