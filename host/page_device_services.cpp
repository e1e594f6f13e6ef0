/*
 * Turns the App's device calls into prompts on the page and the JSON answers back into results.
 * Most methods take one path: they pack their arguments into a details object, co_await
 * PagePrompts::ask with a prompt kind, and read the answer through the helpers at the top, which
 * treat a missing or wrongly typed field as absent instead of throwing. File names become paths
 * only through PageUploads::pathOf. PagePermissions also keeps a map of statuses, loaded in its
 * constructor and written back after a prompt. The clipboard hands its text to the prompts without
 * asking anything.
 */
#include "host/page_device_services.h"

#include <fstream>
#include <sstream>

#include <boost/json.hpp>

namespace plannora::host {

namespace {

// Only a real boolean true counts. An answer such as {"cancelled": "true"} is taken as not
// cancelled, and the caller goes on to look at its other fields.
bool cancelled(const boost::json::object& answer) {
  const boost::json::value* c = answer.if_contains("cancelled");
  return c && c->is_bool() && c->as_bool();
}

// The stored uploads an answer names under "files", as paths; names that are not uploads are
// left out (the page is ours, but its answer is still outside input).
std::vector<std::string> answeredFiles(const boost::json::object& answer, const PageUploads& uploads) {
  std::vector<std::string> paths;
  const boost::json::value* files = answer.if_contains("files");
  // No usable list gives an empty result, and the callers decide what that means: pickFiles treats
  // it as nothing chosen, pickImage throws.
  if (!files || !files->is_array()) return paths;
  // The answer's order is kept and a name listed twice yields its path twice. A bad entry is
  // skipped without dropping the rest.
  for (const boost::json::value& f : files->as_array())
    if (f.is_string())
      if (auto path = uploads.pathOf(std::string_view(f.as_string()))) paths.push_back(path->string());
  return paths;
}

// Returns a view into the answer, so the answer must outlive the result. A missing or non-string
// field gives an empty view.
std::string_view text(const boost::json::object& answer, std::string_view key) {
  const boost::json::value* v = answer.if_contains(key);
  return v && v->is_string() ? std::string_view(v->as_string()) : std::string_view();
}

std::optional<PermissionStatus> statusNamed(std::string_view name) {
  // The names are compared with toString(), so reading and writing share one spelling. A status
  // left out of this list could be saved but would not be recognised when read back.
  for (auto s : {PermissionStatus::granted, PermissionStatus::denied, PermissionStatus::permanentlyDenied,
                 PermissionStatus::restricted, PermissionStatus::limited})
    if (toString(s) == name) return s;
  return std::nullopt;
}

std::string_view modeName(UrlOpenMode mode) {
  switch (mode) {
    case UrlOpenMode::inAppWebView: return "inAppWebView";
    case UrlOpenMode::externalApplication: return "externalApplication";
    // Leaves the switch for the return below, which also covers a value outside the enumerators.
    case UrlOpenMode::platformDefault: break;
  }
  return "platformDefault";
}

}  // namespace

// The parameters are taken by value, so they live in the coroutine while the prompt is open;
// acceptedTypes is needed again once the answer is in.
Task<std::optional<std::vector<std::string>>> PageFilePicker::pickFiles(std::vector<FileTypeGroup> acceptedTypes,
                                                                       bool allowMultiple) {
  boost::json::array groups;
  for (const FileTypeGroup& g : acceptedTypes) {
    boost::json::array extensions;
    for (const std::string& e : g.extensions) extensions.push_back(boost::json::string(e));
    // For one group of archives the details become {"groups": [{"label": "Zip Files",
    // "extensions": ["zip"]}], "multiple": false}.
    groups.push_back(boost::json::object{{"label", g.label}, {"extensions", std::move(extensions)}});
  }
  boost::json::object details{{"groups", std::move(groups)}, {"multiple", allowMultiple}};
  boost::json::object answer = co_await prompts_.ask("file", std::move(details));
  if (cancelled(answer)) co_return std::nullopt;
  std::vector<std::string> chosen;
  for (std::string& path : answeredFiles(answer, uploads_)) {
    if (!isAcceptedFile(path, acceptedTypes)) continue;  // as a real chooser, only accepted types
    chosen.push_back(std::move(path));
    // Stops after the first accepted file, not the first named one: with a picture and then an
    // archive, a request for archives still gets the archive.
    if (!allowMultiple) break;
  }
  // Callers never see an empty list: an answer with nothing usable looks the same as a closed
  // dialog.
  if (chosen.empty()) co_return std::nullopt;
  co_return chosen;
}

Task<std::optional<std::string>> PageImagePicker::pickImage(ImagePickerSource source) {
  boost::json::object details{{"source", source == ImagePickerSource::camera ? "camera" : "gallery"}};
  boost::json::object answer = co_await prompts_.ask("image", std::move(details));
  if (cancelled(answer)) co_return std::nullopt;
  std::vector<std::string> paths = answeredFiles(answer, uploads_);
  // Unlike pickFiles, an answer that was not cancelled but names no stored upload is an error, so
  // the App can tell it from a person who changed their mind.
  if (paths.empty()) throw ImagePickerError("the chosen picture could not be read");
  co_return paths.front();
}

Task<void> PageShareSheet::shareText(std::string text) {
  boost::json::object details{{"text", std::move(text)}};
  co_await prompts_.ask("share", std::move(details));
}

Task<bool> PageUrlOpener::canOpen(std::string uri) { co_return HeadlessUrlOpener::handlesScheme(uri); }

Task<bool> PageUrlOpener::open(std::string uri, UrlOpenMode mode) {
  // The same check as canOpen, made before asking, so a scheme that is not handled opens no
  // prompt.
  if (!HeadlessUrlOpener::handlesScheme(uri)) co_return false;
  boost::json::object details{{"uri", uri}, {"mode", modeName(mode)}};
  boost::json::object answer = co_await prompts_.ask("open-url", std::move(details));
  // Only the exact choice "open" means yes; a missing or different choice counts as a refusal.
  co_return !cancelled(answer) && text(answer, "choice") == "open";
}

Task<void> PageUrlOpener::openStoreListing() {
  boost::json::object noDetails;
  co_await prompts_.ask("store", std::move(noDetails));
}

// The permissions the constructor reads back. openAppSettings spells out the same list twice, so a
// new permission has to be added in all three places.
constexpr AppPermission kAllPermissions[] = {AppPermission::notification, AppPermission::camera, AppPermission::photos,
                                             AppPermission::microphone, AppPermission::speech};

PagePermissions::PagePermissions(PagePrompts& prompts, std::filesystem::path file)
    : prompts_(prompts), file_(std::move(file)) {
  // Without a file the statuses live only as long as this object.
  if (file_.empty()) return;
  std::ifstream in(file_);
  std::stringstream content;
  content << in.rdbuf();
  boost::system::error_code ec;
  const boost::json::value stored = boost::json::parse(content.str(), ec);
  // A missing file reads as empty text, which is not valid JSON, so it ends here too with no
  // status set.
  if (ec || !stored.is_object()) return;
  for (auto p : kAllPermissions)
    if (const boost::json::value* v = stored.as_object().if_contains(toString(p)); v && v->is_string())
      if (auto s = statusNamed(std::string_view(v->as_string()))) statuses_[p] = *s;
}

void PagePermissions::save() const {
  if (file_.empty()) return;
  boost::json::object out;
  // Writes only permissions that have an entry, so one that was never asked about stays absent
  // after a restart.
  for (const auto& [p, s] : statuses_) out[toString(p)] = toString(s);
  std::ofstream(file_, std::ios::trunc) << boost::json::serialize(out);
}

Task<PermissionStatus> PagePermissions::status(AppPermission permission) {
  auto it = statuses_.find(permission);
  co_return it == statuses_.end() ? PermissionStatus::denied : it->second;
}

Task<PermissionStatus> PagePermissions::request(AppPermission permission) {
  // The contains() check keeps operator[] from adding an entry for a permission that was never
  // asked about.
  PermissionStatus current = statuses_.contains(permission) ? statuses_[permission] : PermissionStatus::denied;
  if (current != PermissionStatus::denied) co_return current;  // the system asks only once a "no" is not final
  boost::json::object details{{"permission", toString(permission)}};
  boost::json::object answer = co_await prompts_.ask("permission", std::move(details));
  // A closed dialog carries no "status", so it becomes denied, which leaves the permission open to
  // be asked again.
  PermissionStatus result = statusNamed(text(answer, "status")).value_or(PermissionStatus::denied);
  // Stored by key after the wait, so no iterator is held while other calls may change the map.
  statuses_[permission] = result;
  save();
  co_return result;
}

Task<bool> PagePermissions::openAppSettings() {
  boost::json::object current;
  for (auto p : {AppPermission::notification, AppPermission::camera, AppPermission::photos, AppPermission::microphone,
                 AppPermission::speech}) {
    auto it = statuses_.find(p);
    // Permissions without an entry are sent as denied, so the page gets a switch state for all of
    // them.
    current[toString(p)] = toString(it == statuses_.end() ? PermissionStatus::denied : it->second);
  }
  boost::json::object details{{"permissions", std::move(current)}};
  boost::json::object answer = co_await prompts_.ask("settings", std::move(details));
  // The settings page returns the switches as the person left them.
  if (const boost::json::value* changed = answer.if_contains("permissions"); changed && changed->is_object())
    for (const auto& [name, value] : changed->as_object())
      for (auto p : {AppPermission::notification, AppPermission::camera, AppPermission::photos,
                     AppPermission::microphone, AppPermission::speech})
        if (toString(p) == std::string_view(name) && value.is_string())
          if (auto s = statusNamed(std::string_view(value.as_string()))) statuses_[p] = *s;
  // Runs even when the answer held no changes; the file then gets the same statuses again.
  save();
  co_return true;
}

Task<void> PageStoreReview::requestReview() {
  boost::json::object noDetails;
  co_await prompts_.ask("review", std::move(noDetails));
}

Task<void> PageClipboard::setText(std::string text) {
  // The copy has to come first, because the next line moves the text away.
  text_ = text;
  prompts_.setClipboard(std::move(text));
  co_return;
}

// Each service is registered under its interface type, which is what the App looks up. The prompts
// and uploads are passed on by reference, while the monitor and links are shared objects made by
// the caller.
void registerPageDeviceServices(ServiceLocator& services, PagePrompts& prompts, const PageUploads& uploads,
                                std::shared_ptr<ConnectivityMonitor> connectivity,
                                std::shared_ptr<AppLinkSource> links, std::filesystem::path permissionsFile) {
  services.registerSingleton<FilePicker>(std::make_shared<PageFilePicker>(prompts, uploads));
  services.registerSingleton<ImagePicker>(std::make_shared<PageImagePicker>(prompts, uploads));
  services.registerSingleton<ShareSheet>(std::make_shared<PageShareSheet>(prompts));
  services.registerSingleton<UrlOpener>(std::make_shared<PageUrlOpener>(prompts));
  services.registerSingleton<PermissionRequester>(std::make_shared<PagePermissions>(prompts, std::move(permissionsFile)));
  services.registerSingleton<StoreReview>(std::make_shared<PageStoreReview>(prompts));
  services.registerSingleton<Clipboard>(std::make_shared<PageClipboard>(prompts));
  services.registerSingleton<ConnectivityMonitor>(std::move(connectivity));
  services.registerSingleton<AppLinks>(std::move(links));
}

}  // namespace plannora::host
