// The viewer beside the phone shows only what the App saved in its handed-over folders, as a
// dialog with the file's address on the page; it answers at once, the dialog staying up.
#include "host/page_document_viewer.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>
#include <fstream>

#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora::host {
namespace page_document_viewer_test {
namespace {

namespace json = boost::json;

struct Viewer {
  // The loop, the folder and the array come before the prompts and the viewer, which use them.
  boost::asio::io_context io;
  TempDataDir dir;
  json::array shown;
  // Each panel replaces the array, so it shows the prompts of the latest panel only.
  PagePrompts prompts{io.get_executor(), [this](std::string s) { shown = json::parse(s).at("prompts").as_array(); }};
  PageDocumentViewer viewer{io.get_executor(), prompts, dir.path()};

  std::string file(const std::string& relative) {
    const auto path = dir.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is used. The content is the same for every name.
    std::ofstream(path) << "%PDF-1.7";
    return path.string();
  }
};

TEST(PageDocumentViewer, ShowsASavedPdfAsADialogAndAnswersAtOnce) {
  Viewer v;
  const std::string pdf = v.file("Documents/schedule_1741600800000.pdf");
  EXPECT_TRUE(runTask(v.io, v.viewer.open(pdf)));
  // A stopped io_context runs nothing until restart(). poll() then runs what is ready without
  // waiting for the dialog, which nobody answers.
  v.io.restart();
  v.io.poll();
  ASSERT_EQ(v.shown.size(), 1u);
  const json::object& prompt = v.shown.front().as_object();
  EXPECT_EQ(prompt.at("kind"), "open-file");
  EXPECT_EQ(prompt.at("details").as_object(),
            (json::object{{"name", "schedule_1741600800000.pdf"}, {"url", "/files/Documents/schedule_1741600800000.pdf"}}));
  // The dialog is still open although open() has already completed.
  EXPECT_EQ(v.prompts.openCount(), 1u);
}

TEST(PageDocumentViewer, ShowsNothingOutsideTheHandedOverFolders) {
  Viewer v;
  struct Case {
    const char* note;
    std::string path;
  };
  // The first three files exist, so they are refused for their place or type, not for being
  // absent. The climbing path resolves to "../etc.pdf" relative to the data folder.
  const Case cases[] = {
      {"the keychain", v.file("keychain.sqlite")},
      {"a PDF beside the stores", v.file("leak.pdf")},
      {"not a PDF or picture", v.file("Documents/notes.txt")},
      {"missing", (v.dir.path() / "Documents" / "gone.pdf").string()},
      {"climbing out", (v.dir.path() / "Documents" / ".." / ".." / "etc.pdf").string()},
      {"elsewhere", "/etc/passwd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_FALSE(runTask(v.io, v.viewer.open(c.path)));
  }
  // Gives a wrongly spawned dialog the chance to appear before the count is checked.
  v.io.restart();
  v.io.poll();
  EXPECT_EQ(v.prompts.openCount(), 0u);
}

}  // namespace
}  // namespace page_document_viewer_test
}  // namespace plannora::host
