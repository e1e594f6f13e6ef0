// MediaQuery: the screen the app is drawn on (size, safe-area padding, keyboard insets, text
// scale), provided above the root by the binding and read with MediaQuery::of(context).
// Threading: UI loop only.
#pragma once

#include "platform/ui/build_context.h"
#include "platform/ui/geometry.h"

namespace plannora::ui {

enum class Brightness { light, dark };

struct MediaQueryData {
  Size size{393, 852};
  EdgeInsets padding;     // safe-area insets (notch, home indicator)
  EdgeInsets viewInsets;  // the keyboard, when shown
  double textScaleFactor = 1.0;
  double devicePixelRatio = 3.0;
  Brightness platformBrightness = Brightness::light;
  bool alwaysUse24HourFormat = false;  // the device's clock setting; time pickers follow it
  bool disableAnimations = false;      // the person asked for reduced motion
  bool operator==(const MediaQueryData&) const = default;
};

struct MediaQuery {
  Key key;
  MediaQueryData data;
  Widget child;

  bool updateShouldNotify(const MediaQuery& old) const { return !(data == old.data); }
  // Throws InheritedNotFound when no MediaQuery is above (the binding always provides one).
  static const MediaQueryData& of(BuildContext& context);
  static const MediaQueryData* maybeOf(BuildContext& context);
};

}  // namespace plannora::ui
