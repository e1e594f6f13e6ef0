// The host's device services as a person at the page answers them: what comes back to the App
// is a file it can read from its data folder, a permission status, a yes or no for a link;
// what the page sends that is not one of its uploads never reaches the App.
#include "host/page_device_services.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <fstream>
#include <boost/json/parse.hpp>

#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora::host {
namespace page_device_services_test {
namespace {

namespace json = boost::json;

// Answers every prompt as soon as it opens, with the answer the test set for its kind.
struct AnsweringPage {
  // The order of the members matters: uploads needs the path of temp, and prompts comes last so
  // that it is destroyed first, while the loop and the containers its callback uses still exist.
  boost::asio::io_context io;
  TempDataDir temp;
  PageUploads uploads{temp.path()};
  // Keyed by prompt kind and read when a prompt opens, so a test can change an answer between two
  // calls.
  std::map<std::string, json::object> answers;
  // Holds each prompt once, in the order seen, with its id, kind and details; back() is the
  // latest.
  std::vector<json::object> asked;
  std::unique_ptr<PagePrompts> prompts;

  AnsweringPage() {
    // The callback captures this, so the page object must not be copied or moved.
    prompts = std::make_unique<PagePrompts>(io.get_executor(), [this](std::string s) {
      json::value panel = json::parse(s);
      for (const json::value& p : panel.at("prompts").as_array()) {
        std::uint64_t id = p.at("id").to_number<std::uint64_t>();
        // A panel lists the open prompts, so one already seen can turn up again. Its id is
        // recorded before answer() is called, so even a panel sent from within that call would not
        // answer it twice.
        if (std::ranges::any_of(asked, [id](const json::object& a) { return a.at("id").to_number<std::uint64_t>() == id; }))
          continue;
        asked.push_back(p.as_object());
        std::string kind(p.at("kind").as_string());
        // A kind without a set answer is cancelled, which is how the tests close a dialog: they
        // erase the entry.
        prompts->answer(id, answers.contains(kind) ? answers[kind] : json::object{{"cancelled", true}});
      }
    });
  }
};

TEST(PageFilePicker, AnswersTheUploadedFilesOfAnAcceptedTypeAndNothingElse) {
  struct Case {
    const char* note;
    json::object answer;
    bool multiple;
    std::optional<std::vector<std::string>> expected;  // stored names
  };
  AnsweringPage page;
  // store() returns the stored name, which can differ from the one offered, so the tests work with
  // the returned value.
  std::string zip = *page.uploads.store("backup.zip", "PK");
  std::string png = *page.uploads.store("photo.png", "png");
  // A second archive of the same accepted type, so that only the multiple flag decides between one
  // and two results.
  std::string other = *page.uploads.store("notes.zip", "PK");
  // The picture and the unknown name both end as nullopt, but at different steps: the picture is a
  // stored upload dropped for its type, while the unknown name gets no path from the uploads at
  // all.
  const Case cases[] = {
      {"one archive chosen", {{"files", json::array{json::string(zip)}}}, false, std::vector{zip}},
      {"a picture where archives are asked for", {{"files", json::array{json::string(png)}}}, false, std::nullopt},
      {"two chosen, one allowed", {{"files", json::array{json::string(zip), json::string(other)}}}, false, std::vector{zip}},
      {"two chosen, several allowed", {{"files", json::array{json::string(zip), json::string(other)}}}, true,
       std::vector{zip, other}},
      {"a name that is no upload", {{"files", json::array{json::string("../keychain.sqlite")}}}, false, std::nullopt},
      {"the dialog closed", {{"cancelled", true}}, false, std::nullopt},
  };
  PageFilePicker picker(*page.prompts, page.uploads);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    page.answers["file"] = c.answer;
    auto paths = runTask(page.io, picker.pickFiles({{.label = "Zip Files", .extensions = {"zip"}}}, c.multiple));
    if (!c.expected) {
      EXPECT_EQ(paths, std::nullopt);
      continue;
    }
    // Must stop the test here, since the comparison below dereferences the result.
    ASSERT_TRUE(paths);
    std::vector<std::string> expected;
    // The App gets full paths in the Picked folder, not the bare names the page sent.
    for (const std::string& name : *c.expected) expected.push_back((page.temp.path() / "Picked" / name).string());
    EXPECT_EQ(*paths, expected);
  }
  // The last case was the closed dialog, so this also shows that the accepted types are sent
  // whatever the answer is.
  EXPECT_EQ(page.asked.back().at("details").at("groups").at(0).at("extensions").at(0), "zip");
}

TEST(PageImagePicker, AnswersThePictureCancelsOrFailsWhenTheAnswerIsNoUpload) {
  AnsweringPage page;
  PageImagePicker picker(*page.prompts, page.uploads);
  std::string png = *page.uploads.store("me.png", "png");
  page.answers["image"] = {{"files", json::array{json::string(png)}}};
  EXPECT_EQ(runTask(page.io, picker.pickImage(ImagePickerSource::camera)), (page.temp.path() / "Picked" / png).string());
  EXPECT_EQ(page.asked.back().at("details").at("source"), "camera");

  // With no answer set the page cancels, which gives nullopt and not the exception tested next.
  page.answers.erase("image");
  EXPECT_EQ(runTask(page.io, picker.pickImage(ImagePickerSource::gallery)), std::nullopt);

  // Not cancelled, yet no such upload was stored, so the list of paths is empty and pickImage
  // throws.
  page.answers["image"] = {{"files", json::array{json::string("missing.png")}}};
  EXPECT_THROW(runTask(page.io, picker.pickImage(ImagePickerSource::gallery)), ImagePickerError);
}

TEST(PageUrlOpener, AsksBeforeOpeningAndNeverAsksForSchemesItDoesNotOpen) {
  AnsweringPage page;
  PageUrlOpener opener(*page.prompts);
  page.answers["open-url"] = {{"choice", "open"}};
  EXPECT_TRUE(runTask(page.io, opener.open("https://plannora.app/help", UrlOpenMode::inAppWebView)));
  EXPECT_EQ(page.asked.back().at("details").at("uri"), "https://plannora.app/help");
  EXPECT_EQ(page.asked.back().at("details").at("mode"), "inAppWebView");

  // A choice other than "open" is a no, even without a "cancelled" field.
  page.answers["open-url"] = {{"choice", "cancel"}};
  EXPECT_FALSE(runTask(page.io, opener.open("mailto:help@plannora.app", UrlOpenMode::platformDefault)));

  // The count is taken first, because a result of false alone would not show whether a prompt had
  // been opened.
  std::size_t asked = page.asked.size();
  EXPECT_FALSE(runTask(page.io, opener.canOpen("javascript:alert(1)")));
  EXPECT_FALSE(runTask(page.io, opener.open("javascript:alert(1)", UrlOpenMode::platformDefault)));
  EXPECT_EQ(page.asked.size(), asked) << "a refused scheme is never put to the person";
}

TEST(PagePermissions, TheAnswerBecomesTheStatusAndAFinalNoIsNotAskedAgain) {
  AnsweringPage page;
  // No file is given, so these statuses exist only in memory.
  PagePermissions permissions(*page.prompts);
  using S = PermissionStatus;
  EXPECT_EQ(runTask(page.io, permissions.status(AppPermission::notification)), S::denied);

  page.answers["permission"] = {{"status", "permanentlyDenied"}};
  EXPECT_EQ(runTask(page.io, permissions.request(AppPermission::notification)), S::permanentlyDenied);
  std::size_t asked = page.asked.size();
  // The page would now grant the permission, so a second prompt would show up both in the status
  // and in the count.
  page.answers["permission"] = {{"status", "granted"}};
  EXPECT_EQ(runTask(page.io, permissions.request(AppPermission::notification)), S::permanentlyDenied);
  EXPECT_EQ(page.asked.size(), asked);

  // One valid change and one unknown status in the same answer: the first must apply although the
  // second is dropped.
  page.answers["settings"] = {{"permissions", {{"notification", "granted"}, {"camera", "nonsense"}}}};
  EXPECT_TRUE(runTask(page.io, permissions.openAppSettings()));
  // The prompt carries the statuses from before the change.
  EXPECT_EQ(page.asked.back().at("details").at("permissions").at("notification"), "permanentlyDenied");
  EXPECT_EQ(runTask(page.io, permissions.status(AppPermission::notification)), S::granted);
  EXPECT_EQ(runTask(page.io, permissions.status(AppPermission::camera)), S::denied) << "an unknown status is ignored";

  page.answers.erase("permission");  // the dialog closed without a choice
  // Camera is still denied and not permanently so, which means this request does open a prompt.
  EXPECT_EQ(runTask(page.io, permissions.request(AppPermission::camera)), S::denied);
}

TEST(PagePermissions, TheAnswersAreRememberedAcrossARestart) {
  // Declared outside the inner block so that the file survives the first page, which has a data
  // folder of its own.
  TempDataDir dir;
  const std::filesystem::path file = dir.path() / "permissions.json";
  using S = PermissionStatus;
  {
    // The block destroys the first PagePermissions, so the second one can know the status only
    // from the file.
    AnsweringPage page;
    PagePermissions permissions(*page.prompts, file);
    page.answers["permission"] = {{"status", "granted"}};
    EXPECT_EQ(runTask(page.io, permissions.request(AppPermission::notification)), S::granted);
  }
  AnsweringPage page;
  PagePermissions again(*page.prompts, file);
  EXPECT_EQ(runTask(page.io, again.status(AppPermission::notification)), S::granted);
  EXPECT_EQ(runTask(page.io, again.status(AppPermission::camera)), S::denied);

  // Replaces the saved statuses with broken JSON; the constructor must not throw, and the earlier
  // grant is gone.
  std::ofstream(file, std::ios::trunc) << "{not json";
  PagePermissions unreadable(*page.prompts, file);
  EXPECT_EQ(runTask(page.io, unreadable.status(AppPermission::notification)), S::denied);
}

TEST(PageClipboard, WhatTheAppCopiesIsReadBackAndShownInThePanel) {
  boost::asio::io_context io;
  // Declared before the prompts, whose callback appends each panel to it.
  std::vector<json::object> panels;
  PagePrompts prompts(io.get_executor(), [&](std::string s) { panels.push_back(json::parse(s).as_object()); });
  PageClipboard clipboard(prompts);
  EXPECT_EQ(runTask(io, clipboard.getText()), std::nullopt);
  // Before the first copy the panel has the "clipboard" key with null, not a missing key.
  EXPECT_TRUE(panels.back().at("clipboard").is_null());
  runTask(io, clipboard.setText("https://plannora.app/i/42"));
  EXPECT_EQ(runTask(io, clipboard.getText()), "https://plannora.app/i/42");
  EXPECT_EQ(panels.back().at("clipboard"), "https://plannora.app/i/42");
}

TEST(PageUploads, KeepsOnlyASafeNameInsideThePickedFolder) {
  struct Case {
    const char* browserName;
    const char* safe;
  };
  // Folders are dropped for both kinds of slash, and spaces, parentheses, leading dots and
  // accented letters disappear. Where nothing is left, as for "..", the name becomes "file".
  const Case cases[] = {
      {"Timetable (1).png", "Timetable1.png"}, {"../../keychain.sqlite", "keychain.sqlite"},
      {"C:\\Users\\me\\a.pdf", "a.pdf"},      {"..", "file"},
      {".hidden", "hidden"},                   {"", "file"},
      {"résumé.pdf", "rsum.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.browserName);
    EXPECT_EQ(PageUploads::safeName(c.browserName), c.safe);
  }
  TempDataDir temp;
  PageUploads uploads(temp.path());
  std::string first = *uploads.store("a.png", "1"), second = *uploads.store("a.png", "2");
  EXPECT_NE(first, second) << "the same name twice keeps both files";
  EXPECT_TRUE(uploads.pathOf(first));
  // The part after "../" is a stored name, yet the whole is refused: the name must match as given.
  EXPECT_FALSE(uploads.pathOf("../" + first));
  // A well-formed name is not enough either; the file must have been stored.
  EXPECT_FALSE(uploads.pathOf("nothing.png"));
}

}  // namespace
}  // namespace page_device_services_test
}  // namespace plannora::host
