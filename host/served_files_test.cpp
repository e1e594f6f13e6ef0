/*
 * Runs the path rules against real files and symlinks on disk, since links and ".." are resolved
 * by the file system. The planted folder mixes files that may be served with stores and
 * look-alikes, and a table gives for each request the file expected or a refusal. The look-alikes
 * are chosen so that the folder, type, location and file-kind rules are each put to the test. The
 * content types are checked by name alone, with no files behind them.
 */
#include "host/served_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/temp_data_dir.h"

namespace plannora::host {
namespace served_files_test {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the content is on disk
// before the next step.
void plant(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// A data folder as the App leaves it: its stores beside the files it hands to the page.
struct PlantedDataDir {
  // Has to stay above `dir`, whose initializer reads it: members are initialized in the order they
  // are declared.
  TempDataDir temp;
  fs::path dir = temp.path();
  PlantedDataDir() {
    plant(dir / "keychain.sqlite", "SQLite format 3 secret-token");
    plant(dir / "preferences.sqlite", "SQLite format 3");
    plant(dir / "preferences.sqlite-wal", "wal");
    plant(dir / "app-groups/group.com.plannora.app.sqlite", "SQLite format 3");
    // A type that may be served, in a place that may not, so the folder rule alone has to refuse
    // it.
    plant(dir / "picture-at-the-top.png", "png");
    plant(dir / "Documents/timetable.pdf", "%PDF-1.7");
    // The reverse: the folder is served, and only the type stands in the way.
    plant(dir / "Documents/notes.sqlite", "SQLite format 3");
    plant(dir / "Documents/cache.json", "{}");
    plant(dir / "Pictures/cat.PNG", "png");
    plant(dir / "Pictures/trips/2026/beach.jpeg", "jpeg");
    plant(dir / "Pictures/logo.svg", "<svg/>");
    // The link's own name and folder would pass; it is refused because its target lies outside
    // Pictures.
    fs::create_symlink(dir / "keychain.sqlite", dir / "Pictures/keychain-link.png");
    // Here the target is a PNG as well, so the type check could not catch it and the location
    // check must.
    fs::create_symlink(dir / "picture-at-the-top.png", dir / "Pictures/outside-link.png");
    // A directory named like a picture, which only the regular-file check turns away.
    fs::create_directories(dir / "Pictures/folder.png");
  }
};

TEST(HandedOverFiles, ServesPicturesAndDownloadsButNeverTheStores) {
  PlantedDataDir data;
  struct Case {
    const char* relative;
    const char* served;  // path below the data folder, or nullptr when refused
    const char* note;
  };
  const Case cases[] = {
      {"Documents/timetable.pdf", "Documents/timetable.pdf", "a download"},
      {"Pictures/cat.PNG", "Pictures/cat.PNG", "a picture, extension in capitals"},
      {"Pictures/trips/2026/beach.jpeg", "Pictures/trips/2026/beach.jpeg", "nested folders"},
      {"Pictures/logo.svg", "Pictures/logo.svg", "an SVG picture"},
      {"keychain.sqlite", nullptr, "the keychain store"},
      {"preferences.sqlite", nullptr, "the preferences store"},
      {"preferences.sqlite-wal", nullptr, "a store's journal"},
      {"app-groups/group.com.plannora.app.sqlite", nullptr, "an app-group suite"},
      {"picture-at-the-top.png", nullptr, "a picture outside the served folders"},
      {"Documents/notes.sqlite", nullptr, "a database inside a served folder"},
      {"Documents/cache.json", nullptr, "a type the page never loads"},
      {"Documents/../keychain.sqlite", nullptr, "climbing out of a served folder"},
      {"Pictures/../picture-at-the-top.png", nullptr, "climbing out to a picture"},
      {"Pictures/keychain-link.png", nullptr, "a symlink to the keychain"},
      {"Pictures/outside-link.png", nullptr, "a symlink out of the served folder"},
      {"Pictures/folder.png", nullptr, "a directory"},
      {"Pictures/missing.png", nullptr, "missing"},
      {"documents/timetable.pdf", nullptr, "folder names are exact"},
      {"Documents", nullptr, "the folder itself"},
      {"/etc/passwd", nullptr, "an absolute path"},
      {"Pictures//etc/hosts", nullptr, "an absolute path after the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto file = resolveHandedOverFile(data.dir, c.relative);
    if (c.served) {
      // ASSERT rather than EXPECT, because the next line dereferences the optional.
      ASSERT_TRUE(file.has_value());
      // The resolver returns a canonical path, so the expected one is made canonical too;
      // otherwise a temporary folder reached through a symlink would fail the comparison.
      EXPECT_EQ(*file, fs::canonical(data.dir / c.served));
    } else {
      // The message is built only when the check fails, and then `file` holds a value, so reading
      // it is valid.
      EXPECT_EQ(file, std::nullopt) << file->string();
    }
  }
}

// The .html row has a content type although the data folder may not serve it: the flag limits
// serving, not naming. An extension without a row gets the general binary type.
TEST(HandedOverFiles, ContentTypesComeFromTheExtension) {
  EXPECT_EQ(contentTypeFor("a/b.PDF"), "application/pdf");
  EXPECT_EQ(contentTypeFor("x.jpeg"), "image/jpeg");
  EXPECT_EQ(contentTypeFor("index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(contentTypeFor("keychain.sqlite"), "application/octet-stream");
}

}  // namespace
}  // namespace served_files_test
}  // namespace plannora::host
