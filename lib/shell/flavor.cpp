/*
 * Finds, parses and serves the key=value settings of the chosen flavour. load() picks the
 * directory and file, then hands over to loadFile(), which replaces the shared static values only
 * once the whole file has passed its checks. The flavour must be set before load(), and required()
 * refuses to answer until loading has succeeded. Overrides such as useBackend() belong after
 * loading, since a later load replaces the whole map.
 */
#include "lib/shell/flavor.h"

#include <cstdlib>
#include <fstream>

#include "platform/core/log.h"

namespace plannora {

namespace {

constexpr const char* kRequiredKeys[] = {"BASE_URL",  "TITLE",     "IOS_BUNDLE_ID", "IMAGES_BASE_URL",
                                         "WEB_CLIENT_ID", "CLIENT_ID", "CLARITY_ID"};

// Blank text ends up empty: the first erase removes everything, and in the second npos + 1 wraps
// to 0. Stripping "\r" lets files with Windows line ends parse the same way.
std::string trimmedValue(std::string text) {
  const char* space = " \t\r";
  text.erase(0, text.find_first_not_of(space));
  text.erase(text.find_last_not_of(space) + 1);
  return text;
}

}  // namespace

bool F::isProduction() {
  if (!appFlavor) throw std::logic_error("F: the flavour is unset; an entry point must set F::appFlavor first");
  return *appFlavor == Flavor::prod;
}

std::string F::environmentFileName() { return isProduction() ? "env/.env_prod" : "env/.env_dev"; }

std::filesystem::path F::environmentDirectory() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("PLANNORA_ENV_DIR"); dir && *dir) return dir;
  if (std::filesystem::is_directory("env")) return std::filesystem::absolute("env");
  return PLANNORA_SOURCE_ENV_DIR;
}

void F::load() {
  const std::filesystem::path dir = environmentDirectory();
  // The directory is already the environment one, so only the last part of the name is appended:
  // "env/.env_dev" gives ".env_dev".
  std::filesystem::path file = dir / std::filesystem::path(environmentFileName()).filename();
  if (!std::filesystem::exists(file)) {
    std::filesystem::path example = file;
    example += ".example";
    if (std::filesystem::exists(example)) {
      // The copy is optional (it is never committed): the example is the working default.
      log::debug("using {} ({} is not there)", example.string(), file.string());
      file = example;
    }
  }
  if (!std::filesystem::exists(file)) {
    throw EnvironmentError("environment file " + file.string() + " not found (copy " + file.filename().string() +
                           ".example next to it and fill it in)");
  }
  loadFile(file);
}

void F::loadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw EnvironmentError("environment file " + file.string() + " cannot be read");
  // Filled locally, so a file that fails the key check leaves earlier values untouched.
  std::map<std::string, std::string> values;
  std::string line;
  while (std::getline(in, line)) {
    line = trimmedValue(line);
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first "=", so a value may itself contain that character.
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string value = trimmedValue(line.substr(eq + 1));
    // The length check keeps a lone quote from being taken as a pair. Unquoting comes after
    // trimming, so spaces inside the quotes survive.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    // A repeated key keeps its last value.
    values[trimmedValue(line.substr(0, eq))] = value;
  }
  // Only presence is checked; a required key with an empty value passes.
  for (const char* key : kRequiredKeys) {
    if (!values.contains(key)) throw EnvironmentError("environment file " + file.string() + " lacks the key " + key);
  }
  values_ = std::move(values);
  loadedFrom_ = file;
  loaded_ = true;
}

void F::overrideValue(const std::string& key, std::string value) { values_[key] = std::move(value); }

namespace {

// "http://host:port" of an address, without its path.
std::string_view addressOrigin(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return url;
  return url.substr(0, url.find('/', scheme + 3));
}

}  // namespace

void F::useBackend(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  // Pictures that the file's own backend serves move with it, so they load from the backend
  // that answers, whatever port it was given; pictures from elsewhere stay where they are.
  const auto images = values_.find("IMAGES_BASE_URL");
  if (images != values_.end() && addressOrigin(images->second) == addressOrigin(optional("BASE_URL")))
    images->second = url + images->second.substr(addressOrigin(images->second).size());
  values_["BASE_URL"] = std::move(url);
}

void F::ensureBackgroundEnv() {
  if (!appFlavor) appFlavor = Flavor::prod;
  if (!loaded_) load();
}

void F::resetForTesting() {
  values_.clear();
  loadedFrom_.clear();
  loaded_ = false;
  appFlavor.reset();
  silenceDebugOutput = false;
}

std::string F::required(const std::string& key) {
  if (!loaded_) throw EnvironmentError("environment not loaded: " + key + " read before start-up loaded it");
  auto it = values_.find(key);
  if (it == values_.end()) throw EnvironmentError("environment file " + loadedFrom_.string() + " lacks the key " + key);
  return it->second;
}

// Does not require a loaded file; an absent key reads as empty text.
std::string F::optional(const std::string& key) {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

}  // namespace plannora
