#pragma once
// SystemChrome: what the app asks of the phone's own chrome: the allowed screen orientations
// and the status bar's style (its brightness and the brightness of its icons). The browser page
// has neither, so the one implementation keeps the last request for tests to read back.
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   chrome->setPreferredOrientations({DeviceOrientation::portraitUp, DeviceOrientation::portraitDown});
#include <vector>

namespace plannora {

enum class DeviceOrientation { portraitUp, portraitDown, landscapeLeft, landscapeRight };
enum class StatusBarBrightness { light, dark };

struct SystemUiOverlayStyle {
  StatusBarBrightness statusBarBrightness = StatusBarBrightness::light;
  StatusBarBrightness statusBarIconBrightness = StatusBarBrightness::dark;
  bool operator==(const SystemUiOverlayStyle&) const = default;
};

class SystemChrome {
 public:
  void setPreferredOrientations(std::vector<DeviceOrientation> orientations);
  void setSystemUIOverlayStyle(SystemUiOverlayStyle style);

  const std::vector<DeviceOrientation>& preferredOrientations() const { return orientations_; }
  const SystemUiOverlayStyle& overlayStyle() const { return style_; }
  int styleChanges() const { return styleChanges_; }

 private:
  std::vector<DeviceOrientation> orientations_;
  SystemUiOverlayStyle style_;
  int styleChanges_ = 0;
};

}  // namespace plannora
