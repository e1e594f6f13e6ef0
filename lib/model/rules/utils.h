#pragma once
// Utils: small shared operations that many screens and services call: colour parsing and
// printing, file-name checks, file sizes, link operations and the app version text.
//
// Links: only http, https, mailto, tel and sms addresses are ever opened; anything else is
// refused (printed, never raised). Opening goes through the UrlLauncher that the device
// layer installs at start-up; without one nothing opens.
//
// Lifetime: static operations; the launcher and app information live until replaced.
// Threading: UI loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lib/model/core/color.h"
#include "platform/core/task.h"

namespace plannora {

enum class LaunchMode { platformDefault, inAppWebView, externalApplication };

// The platform's URL opening, installed by the device layer.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  virtual Task<bool> canLaunch(std::string uri) = 0;
  virtual Task<bool> launch(std::string uri, LaunchMode mode) = 0;
  // Opens the app's own page in the app store; throws when that is not possible.
  virtual Task<void> openStoreListing() = 0;
};

class Utils {
 public:
  // Colours. An empty text gives #FF0F116C; every "#" becomes "0xFF" and the text is read as
  // an integer (hexadecimal after "0x", else decimal) whose low 32 bits are the colour; a text
  // that does not parse gives transparent black.
  static ArgbColor hexToColor(std::string_view text);
  // "#" and the ARGB value in upper-case hex, at least 6 digits.
  static std::string colorToHex(ArgbColor color);

  // Files.
  static bool validateImageExtension(std::string_view path);
  static bool validateZipFileExtension(std::string_view path);
  // True when the file is at most 2 MiB; false (and a printed line) when its size cannot be read.
  static Task<bool> validateImageSizeAsync(std::string path);
  // "", "1023 B", "1.5 KB", "2.0 MB".
  static std::string getFormattedFileSize(std::string_view path);
  static std::string getFileNameFromPath(std::string_view path);

  // Links.
  static void setUrlLauncher(std::shared_ptr<UrlLauncher> launcher);
  // Whether the address uses one of the schemes the app may open (http, https, mailto, tel, sms).
  static bool isAllowedUrl(std::string_view uri);
  // Opens the address when its scheme is allowed and the platform can open it; every failure
  // is printed and swallowed.
  static Task<void> openUrl(std::string uri, LaunchMode mode = LaunchMode::platformDefault);
  // Trimmed; empty stays empty; a text with a scheme is kept; otherwise "https://" is put in front.
  static std::string normalizeUrl(std::string_view text);
  static Task<void> tryLaunchUrl(std::string text, LaunchMode mode = LaunchMode::inAppWebView);
  static Task<void> openMailApp(std::string address);
  // The store page, else (printed) the web listing in an outside application.
  static Task<void> openStoreListing();
  // The web listing used when the store cannot be opened.
  static void setWebStoreListingUrl(std::string url);

  // "1.2.3 (45)"; the host sets the version and build number at start-up.
  static void setAppVersion(std::string version, std::string buildNumber);
  static Task<std::string> getAppVersion();
};

}  // namespace plannora
