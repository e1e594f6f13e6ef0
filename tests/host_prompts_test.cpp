// The device panel's dialogs in Chromium against the real host: every kind of prompt is drawn
// with its question, the person's choices go back as answers, a chosen picture is uploaded into
// the App's data folder, and the connectivity switch comes back from the host as offline.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>

#include "host_test_server.h"

namespace plannora::testing {
namespace host_prompts_test {
namespace {

TEST(HostPrompts, EachPromptIsDrawnAndAnsweredAndAPictureIsUploadedIntoTheDataFolder) {
  HostProcess host;
  std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser";
  std::filesystem::create_directories(dir);
  std::filesystem::path picture = dir / "prompt picture.png", png = dir / "host_prompts.png";
  std::ofstream(picture, std::ios::binary) << "\x89PNG\r\n\x1a\n-not-really";

  CommandResult run = runBrowserScript("host_prompts.mjs", {host.url(), picture.string(), png.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string line = lastJsonLine(run.output);
  ASSERT_FALSE(line.empty()) << run.output;
  auto r = boost::json::parse(line).as_object();
  EXPECT_TRUE(r.at("errors").as_array().empty()) << line;

  std::vector<std::string> titles;
  for (const auto& t : r.at("titles").as_array()) titles.emplace_back(t.as_string());
  EXPECT_EQ(titles, (std::vector<std::string>{"Choose a photo", "“Plannora” would like to use the camera",
                                              "Open this address?", "Share", "Enjoying Plannora?",
                                              "Choose a file (Zip Files)"}));
  EXPECT_EQ(r.at("clipboard"), "https://plannora.app/i/42") << "what the App copied is shown";
  EXPECT_EQ(r.at("fileAccept"), ".zip") << "the chooser offers the accepted types only";

  // The picture's answer names the copy the host keeps in the App's data folder.
  std::filesystem::path stored = std::filesystem::path(host.dataDir()) / "Picked" / "1-promptpicture.png";
  EXPECT_TRUE(std::filesystem::exists(stored));
  EXPECT_EQ(std::filesystem::file_size(stored), std::filesystem::file_size(picture));

  boost::json::array expected = boost::json::parse(R"([
      {"id":901,"answer":{"files":["1-promptpicture.png"]}},
      {"id":902,"answer":{"status":"denied"}},
      {"id":903,"answer":{"choice":"cancel"}},
      {"id":904,"answer":{"shared":true}},
      {"id":905,"answer":{"stars":4}},
      {"id":906,"answer":{"cancelled":true}}])").as_array();
  EXPECT_EQ(r.at("answers").as_array(), expected) << line;
  EXPECT_EQ(r.at("offlineLabel"), "Offline (airplane mode)");
}

}  // namespace
}  // namespace host_prompts_test
}  // namespace plannora::testing
