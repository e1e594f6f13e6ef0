/*
 * Checks the choice of image source through a table of paths. sourceFor is static and needs no
 * build context, so no widget is pumped.
 */
#include "lib/design/widgets/common/custom_image_view.h"

#include <gtest/gtest.h>

namespace plannora {
namespace custom_image_view_test {
namespace {

using ui::ImageSourceKind;

TEST(CustomImageView, SourceFollowsThePath) {
  struct Case {
    const char* note;
    std::string path;
    bool isFile;
    ImageSourceKind kind;
    std::string source;
  };
  // Each row holds the input and the expected result. The last four characters of "mysvg" are
  // "ysvg", which differ from ".svg", so that path stays a file. "A.SVG" matches, yet its source
  // keeps the capitals, because lowering happens only inside the comparison.
  const Case cases[] = {
      {"https address", "https://cdn.example.com/a.png", false, ImageSourceKind::network, "https://cdn.example.com/a.png"},
      {"http address kept as given", "http://example.com/a.png", false, ImageSourceKind::network, "http://example.com/a.png"},
      {"bare www gets https", "www.example.com/a.png", false, ImageSourceKind::network, "https://www.example.com/a.png"},
      {"asset bitmap", "assets/images/book_image.png", false, ImageSourceKind::asset, "assets/images/book_image.png"},
      {"picked file", "/data/Pictures/photo.jpg", true, ImageSourceKind::file, "/data/Pictures/photo.jpg"},
      {"svg with the file flag is still a vector asset", "assets/svgs/a.svg", true, ImageSourceKind::asset, "assets/svgs/a.svg"},
      {"svg check ignores case", "assets/svgs/A.SVG", true, ImageSourceKind::asset, "assets/svgs/A.SVG"},
      {"a name ending in svg without the dot is a file", "/data/Pictures/mysvg", true, ImageSourceKind::file, "/data/Pictures/mysvg"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, as all rows share the same two checks.
    SCOPED_TRACE(c.note);
    ui::ImageSource source = CustomImageView::sourceFor(c.path, c.isFile);
    EXPECT_EQ(source.kind, c.kind);
    EXPECT_EQ(source.path, c.source);
  }
}

}  // namespace
}  // namespace custom_image_view_test
}  // namespace plannora
