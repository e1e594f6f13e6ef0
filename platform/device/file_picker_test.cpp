// The headless file chooser answers scripted choices the way a real one would: only accepted
// files, one file unless several are allowed, nullopt for a cancel.
#include "platform/device/file_picker.h"

#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace file_picker_test {
namespace {

// Runs each script through a picker and compares the answered paths in order. "/d/C.ZIP" matches
// "zip" because only the extension used for comparing is lowered; the path comes back as scripted.
TEST(HeadlessFilePicker, AnswersOnlyAcceptedFiles) {
  struct Case {
    const char* note;
    std::vector<FileTypeGroup> groups;
    bool allowMultiple;
    std::vector<std::string> scripted;
    std::vector<std::string> expected;
  };
  const std::vector<FileTypeGroup> zips{{.label = "Zip Files", .extensions = {"zip"}}};
  const Case cases[] = {
      {"other extensions are left out", zips, true, {"/d/a.zip", "/d/b.png", "/d/C.ZIP"}, {"/d/a.zip", "/d/C.ZIP"}},
      {"a dot in a folder name is no extension", zips, true, {"/d.zip/readme"}, {}},
      {"one file unless several are allowed", zips, false, {"/d/a.zip", "/d/b.zip"}, {"/d/a.zip"}},
      {"a group without extensions takes any file", {{.label = "Any"}}, true, {"/d/a.txt"}, {"/d/a.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    boost::asio::io_context io;
    // A new picker for each case keeps answers and requests from carrying over, so exactly one
    // request is expected below.
    HeadlessFilePicker picker;
    picker.willPick(c.scripted);
    auto got = runTask(io, picker.pickFiles(c.groups, c.allowMultiple));
    // Holds for the folder case too: its only path is filtered out, which gives an empty list and
    // not a cancel.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.expected);
    ASSERT_EQ(picker.requests().size(), 1u);
    EXPECT_EQ(picker.requests()[0].acceptedTypes, c.groups);
  }
}

TEST(HeadlessFilePicker, CancelsWhenToldOrWhenNothingIsScripted) {
  boost::asio::io_context io;
  HeadlessFilePicker picker;
  // Only one cancel is queued. The first call uses it up and the second finds the queue empty, yet
  // both answer nullopt.
  picker.willCancel();
  EXPECT_EQ(runTask(io, picker.pickFiles({}, true)), std::nullopt);
  EXPECT_EQ(runTask(io, picker.pickFiles({}, true)), std::nullopt);
  // Cancelled requests count as well, since each is recorded before the queue is looked at.
  EXPECT_EQ(picker.requests().size(), 2u);
}

}  // namespace
}  // namespace file_picker_test
}  // namespace plannora
