// The flavour's environment: keys read from the file, required keys checked when it is loaded,
// and the fallback to the committed example beside a missing file.
#include "lib/shell/flavor.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace flavor_test {
namespace {

// Holds each required key once, plus a comment line and a quoted title to exercise the parser.
constexpr const char* kComplete =
    "# comment\nBASE_URL=http://127.0.0.1:8081\nTITLE=\"Plannora Dev\"\nIOS_BUNDLE_ID=123\n"
    "IMAGES_BASE_URL=http://img/\nWEB_CLIENT_ID=w\nCLIENT_ID=c\nCLARITY_ID=k\n";

// Points the environment directory at a temporary one, which takes precedence over the working
// directory and the source tree. The destructor also clears F's static values and flavour, so no
// test sees the settings of the one before.
struct EnvDir {
  TempDataDir dir;
  EnvDir() { setenv("PLANNORA_ENV_DIR", dir.path().c_str(), 1); }
  ~EnvDir() {
    unsetenv("PLANNORA_ENV_DIR");
    F::resetForTesting();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // F::load() reads it.
  void write(const char* name, const std::string& text) { std::ofstream(dir.path() / name) << text; }
};

TEST(F, ReadsTheFlavoursFileAndItsGetters) {
  EnvDir env;
  env.write(".env_dev", std::string(kComplete) + "GLEAP_TOKEN=g\n");
  F::appFlavor = Flavor::dev;
  F::load();
  EXPECT_FALSE(F::isProduction());
  EXPECT_EQ(F::baseUrl(), "http://127.0.0.1:8081");
  // The quotes around the title in the file are not part of the value.
  EXPECT_EQ(F::title(), "Plannora Dev");
  EXPECT_EQ(F::imagesBaseDefaultUrl(), "http://img/default_images/default.png");
  EXPECT_EQ(F::gleapToken(), "g");
  EXPECT_EQ(F::amplitudeApiKey(), "");  // optional: empty when absent
  F::overrideValue("BASE_URL", "http://127.0.0.1:9000");
  EXPECT_EQ(F::baseUrl(), "http://127.0.0.1:9000");
}

// The host's backend replaces the file's address, and the pictures that backend serves move
// with it; pictures served from elsewhere stay.
TEST(F, PicturesOfTheFilesBackendFollowTheBackendTheHostRunsAgainst) {
  // `picture` is the expected default picture address after `images` was loaded from the file and
  // `backend` was applied.
  struct Case {
    const char* images;
    const char* backend;
    const char* picture;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8081/", "http://127.0.0.1:18081", "http://127.0.0.1:18081/default_images/default.png"},
      {"http://127.0.0.1:8081/", "http://127.0.0.1:18081/", "http://127.0.0.1:18081/default_images/default.png"},
      {"http://127.0.0.1:8081/media/", "http://127.0.0.1:9", "http://127.0.0.1:9/media/default_images/default.png"},
      {"https://img.example.com/", "http://127.0.0.1:18081", "https://img.example.com/default_images/default.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.images) + " " + c.backend);
    EnvDir env;
    env.write(".env_dev", std::string("BASE_URL=http://127.0.0.1:8081\nTITLE=T\nIOS_BUNDLE_ID=1\nIMAGES_BASE_URL=") +
                              c.images + "\nWEB_CLIENT_ID=w\nCLIENT_ID=c\nCLARITY_ID=k\n");
    F::appFlavor = Flavor::dev;
    F::load();
    F::useBackend(c.backend);
    // Mirrors the trimming in useBackend(): the second row ends in "/" and must give the same
    // BASE_URL as the first.
    std::string backend = c.backend;
    if (backend.ends_with('/')) backend.pop_back();
    EXPECT_EQ(F::baseUrl(), backend);
    EXPECT_EQ(F::imagesBaseDefaultUrl(), c.picture);
  }
}

TEST(F, LoadingRefusesWhatWouldFailLater) {
  struct Case {
    const char* note;
    Flavor flavor;
    const char* file;      // the file written, or null
    std::string contents;
    std::string messagePart;  // empty: loads
  };
  std::string withoutClient = kComplete;
  // Searching with "=c" and the line end skips WEB_CLIENT_ID=w, which contains the same key name.
  // The 12 characters are the whole line including its line end.
  withoutClient.replace(withoutClient.find("CLIENT_ID=c\n"), 12, "");
  const Case cases[] = {
      {"a required key is missing", Flavor::dev, ".env_dev", withoutClient, "lacks the key CLIENT_ID"},
      {"production without its file", Flavor::prod, nullptr, "", ".env_prod not found"},
      {"production falls back to its example", Flavor::prod, ".env_prod.example", kComplete, ""},
      {"an example lacking a key is refused too", Flavor::prod, ".env_prod.example", withoutClient,
       "lacks the key CLIENT_ID"},
      {"development falls back to the example", Flavor::dev, ".env_dev.example", kComplete, ""},
      {"development with neither", Flavor::dev, nullptr, "", ".env_dev not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EnvDir env;
    // With a null file the directory stays empty, so neither the flavour's file nor its example is
    // found.
    if (c.file) env.write(c.file, c.contents);
    // Set in every round, because the previous EnvDir reset the flavour when it was destroyed.
    F::appFlavor = c.flavor;
    if (c.messagePart.empty()) {
      EXPECT_NO_THROW(F::load());
      EXPECT_EQ(F::clientID(), "c");
    } else {
      // Caught by hand rather than with EXPECT_THROW so that the message can be checked for the
      // file or key it must name.
      try {
        F::load();
        ADD_FAILURE() << "loaded";
      } catch (const EnvironmentError& e) {
        EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
      }
      // A refused file must not count as loaded; loadFile() sets the flag only after its last
      // check.
      EXPECT_FALSE(F::isLoaded());
    }
  }
}

TEST(F, BackgroundWorkDefaultsToProduction) {
  EnvDir env;
  env.write(".env_prod", kComplete);
  // Confirms that no flavour is left from an earlier test; otherwise the default below would prove
  // nothing.
  EXPECT_THROW(F::isProduction(), std::logic_error);
  // Chooses production and then loads ".env_prod" from the temporary directory, as nothing has
  // been loaded yet.
  F::ensureBackgroundEnv();
  EXPECT_TRUE(F::isProduction());
  EXPECT_EQ(F::clarityProjectId(), "k");
}

}  // namespace
}  // namespace flavor_test
}  // namespace plannora
