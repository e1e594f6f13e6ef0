// The host's device services, answered by the person at the page: each call opens a prompt
// (PagePrompts) beside the phone and completes with what the person chose there.
//   PageFilePicker        "file"        a real file chosen from disk, uploaded into Picked/
//   PageImagePicker       "image"       the same for a picture (camera or library)
//   PageShareSheet        "share"       the text to share, with a copy button
//   PageUrlOpener         "open-url"    asks before an address leaves the app (opened in a new
//                                       tab when confirmed); "store" for the app's store page
//   PagePermissions       "permission"  allow / don't allow / never; "settings" lists them all.
//                                       Like the phone, it remembers the answers across restarts
//                                       (a JSON file of the data folder, when given one).
//   PageStoreReview       "review"      the review sheet with its stars
//   PageClipboard         (no prompt)   what the App copies is shown in the panel
// registerPageDeviceServices() puts them, the connectivity monitor and the app links into the
// locator the bridge hands the App (HostBridge::platformServices).
//
// Lifetime: the services hold the prompts and uploads by reference; both outlive the App's run.
// Threading: loop only, like the interfaces they implement.
//
//   ServiceLocator services;
//   registerPageDeviceServices(services, prompts, uploads, monitor, links);
#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "host/page_prompts.h"
#include "host/page_uploads.h"
#include "platform/core/service_locator.h"
#include "platform/sdk/app_links.h"
#include "platform/device/clipboard.h"
#include "platform/device/connectivity_monitor.h"
#include "platform/device/file_picker.h"
#include "platform/device/image_picker.h"
#include "platform/device/permission_requester.h"
#include "platform/device/share_sheet.h"
#include "platform/device/store_review.h"
#include "platform/device/url_opener.h"

namespace plannora::host {

class PageFilePicker final : public FilePicker {
 public:
  PageFilePicker(PagePrompts& prompts, const PageUploads& uploads) : prompts_(prompts), uploads_(uploads) {}
  Task<std::optional<std::vector<std::string>>> pickFiles(std::vector<FileTypeGroup> acceptedTypes,
                                                           bool allowMultiple) override;

 private:
  PagePrompts& prompts_;
  const PageUploads& uploads_;
};

class PageImagePicker final : public ImagePicker {
 public:
  PageImagePicker(PagePrompts& prompts, const PageUploads& uploads) : prompts_(prompts), uploads_(uploads) {}
  Task<std::optional<std::string>> pickImage(ImagePickerSource source) override;

 private:
  PagePrompts& prompts_;
  const PageUploads& uploads_;
};

class PageShareSheet final : public ShareSheet {
 public:
  explicit PageShareSheet(PagePrompts& prompts) : prompts_(prompts) {}
  Task<void> shareText(std::string text) override;

 private:
  PagePrompts& prompts_;
};

class PageUrlOpener final : public UrlOpener {
 public:
  explicit PageUrlOpener(PagePrompts& prompts) : prompts_(prompts) {}
  Task<bool> canOpen(std::string uri) override;
  Task<bool> open(std::string uri, UrlOpenMode mode) override;
  Task<void> openStoreListing() override;

 private:
  PagePrompts& prompts_;
};

class PagePermissions final : public PermissionRequester {
 public:
  // `file` (optional) keeps the statuses: {"notification": "granted", ...}; an unreadable file
  // counts as nothing asked yet.
  explicit PagePermissions(PagePrompts& prompts, std::filesystem::path file = {});
  Task<PermissionStatus> status(AppPermission permission) override;
  Task<PermissionStatus> request(AppPermission permission) override;
  Task<bool> openAppSettings() override;

 private:
  void save() const;

  PagePrompts& prompts_;
  std::filesystem::path file_;
  std::map<AppPermission, PermissionStatus> statuses_;  // absent: not asked yet (denied)
};

class PageStoreReview final : public StoreReview {
 public:
  explicit PageStoreReview(PagePrompts& prompts) : prompts_(prompts) {}
  Task<bool> isAvailable() override { co_return true; }
  Task<void> requestReview() override;

 private:
  PagePrompts& prompts_;
};

class PageClipboard final : public Clipboard {
 public:
  explicit PageClipboard(PagePrompts& prompts) : prompts_(prompts) {}
  Task<void> setText(std::string text) override;
  Task<std::optional<std::string>> getText() override { co_return text_; }

 private:
  PagePrompts& prompts_;
  std::optional<std::string> text_;
};

void registerPageDeviceServices(ServiceLocator& services, PagePrompts& prompts, const PageUploads& uploads,
                                std::shared_ptr<ConnectivityMonitor> connectivity,
                                std::shared_ptr<AppLinkSource> links, std::filesystem::path permissionsFile = {});

}  // namespace plannora::host
