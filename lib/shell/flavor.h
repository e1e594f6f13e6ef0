#pragma once
// F: the flavour the app runs as and the values of its environment file.
//
// The entry point sets the flavour (production: `prod`, silent); start-up loads the flavour's
// file ("env/.env_prod" or "env/.env_dev", key=value lines, "#" comments) and every getter
// reads from it. The required keys are checked when the file is loaded, so a missing key stops
// start-up with a message naming the file and the key instead of failing at first use.
//
// Where the files are: $PLANNORA_ENV_DIR, else "env" in the working directory, else the
// source tree's "env". Without the flavour's own file the committed example beside it is read
// (placeholders and the stand-in backend's address, no secrets), with a warning in the log, so
// the stand-in setup runs from a fresh checkout; a file that lacks a key is never completed.
//
// Lifetime: process-wide static values. Threading: set at start-up on the loop, read anywhere
// afterwards (a background process loads its own with ensureBackgroundEnv()).
//
// Example:
//   F::appFlavor = Flavor::prod;
//   F::load();                          // throws EnvironmentError
//   std::string url = F::baseUrl();
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "lib/model/records/deep_link_data.h"


namespace plannora {

enum class Flavor { prod, dev };

struct EnvironmentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class F {
 public:
  // The production entry point's settings: flavour prod, the "pnrprod" scheme, no debug output.
  static void useProduction() {
    appFlavor = Flavor::prod;
    customScheme = DeepLinkCustomSchemes::pnrProd;
    silenceDebugOutput = true;
  }

  static inline std::optional<Flavor> appFlavor;
  static inline DeepLinkCustomSchemes customScheme = DeepLinkCustomSchemes::pnrProd;
  // True: debug lines are dropped (production).
  static inline bool silenceDebugOutput = false;

  // Throws std::logic_error when no entry point set the flavour.
  static bool isProduction();
  // "env/.env_prod" or "env/.env_dev".
  static std::string environmentFileName();
  static std::filesystem::path environmentDirectory();

  // Reads the flavour's file (or, without it, the committed example beside it); throws
  // EnvironmentError when neither exists, the file cannot be read, or it lacks a required key.
  static void load();
  // Reads `file` as the environment (tests, and load()).
  static void loadFile(const std::filesystem::path& file);
  static bool isLoaded() { return loaded_; }
  // Replaces one value after loading (the host's backend address wins over the file's).
  static void overrideValue(const std::string& key, std::string value);
  // The backend the host runs against: its address replaces BASE_URL, and an IMAGES_BASE_URL on
  // the file's own backend moves to it (keeping its path).
  static void useBackend(std::string url);
  // For background work: production when no flavour is set; loads the file when not loaded.
  static void ensureBackgroundEnv();
  // Forgets the loaded values and the flavour (tests).
  static void resetForTesting();

  static std::string baseUrl() { return required("BASE_URL"); }
  static std::string title() { return required("TITLE"); }
  static std::string iosAppStoreID() { return required("IOS_BUNDLE_ID"); }
  static std::string imagesBaseDefaultUrl() { return required("IMAGES_BASE_URL") + "default_images/default.png"; }
  static std::string webClientID() { return required("WEB_CLIENT_ID"); }
  static std::string clientID() { return required("CLIENT_ID"); }
  static std::string clarityProjectId() { return required("CLARITY_ID"); }
  static std::string amplitudeApiKey() { return optional("AMPLITUDE_API_KEY"); }
  static std::string gleapToken() { return optional("GLEAP_TOKEN"); }

 private:
  static std::string required(const std::string& key);
  static std::string optional(const std::string& key);

  static inline std::map<std::string, std::string> values_;
  static inline std::filesystem::path loadedFrom_;
  static inline bool loaded_ = false;
};

}  // namespace plannora
