// The headless document viewer records the files it shows and refuses what is not a file.
#include "platform/device/document_viewer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace document_viewer_test {
namespace {

TEST(HeadlessDocumentViewer, OpensExistingFilesOnly) {
  boost::asio::io_context io;
  TempDataDir dir;
  const auto pdf = dir.path() / "schedule_1.pdf";
  std::ofstream(pdf) << "%PDF-1.7";
  HeadlessDocumentViewer viewer;
  struct Case {
    const char* note;
    std::string path;
    bool opens;
  };
  for (const Case& c : {Case{"a saved file", pdf.string(), true}, Case{"missing", (dir.path() / "gone.pdf").string(), false},
                        Case{"a folder", dir.path().string(), false}, Case{"empty", "", false}}) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(runTask(io, viewer.open(c.path)), c.opens);
  }
  EXPECT_EQ(viewer.opened(), std::vector<std::string>{pdf.string()});
}

}  // namespace
}  // namespace document_viewer_test
}  // namespace plannora
