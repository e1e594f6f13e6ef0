#include "platform/ui/theme.h"

namespace plannora::ui {

namespace {
// The surface a dark theme floats its dialogs, sheets and menus on when it names none: a grey
// a step lighter than the usual dark screen, so the surface stands off the page behind it.
constexpr Color kDarkFloatingSurface{0xFF2B2930};

Color floatingSurface(const ThemeData& theme) {
  return theme.brightness == Brightness::dark ? kDarkFloatingSurface : Colors::white;
}
}  // namespace

Color ThemeData::dialogBackgroundColor() const { return dialogTheme.backgroundColor.value_or(floatingSurface(*this)); }

Color ThemeData::bottomSheetBackgroundColor() const {
  return bottomSheetTheme.backgroundColor.value_or(floatingSurface(*this));
}

Color ThemeData::popupMenuColor() const { return popupMenuTheme.color.value_or(floatingSurface(*this)); }

const ThemeData& Theme::of(BuildContext& context) {
  static const ThemeData fallback;
  const Theme* t = context.dependOnInheritedWidgetOfExactType<Theme>();
  return t ? t->data : fallback;
}

const MediaQueryData* MediaQuery::maybeOf(BuildContext& context) {
  const MediaQuery* m = context.dependOnInheritedWidgetOfExactType<MediaQuery>();
  return m ? &m->data : nullptr;
}

const MediaQueryData& MediaQuery::of(BuildContext& context) {
  const MediaQueryData* d = maybeOf(context);
  if (!d) throw InheritedNotFound("MediaQuery::of() with no MediaQuery above: build the widget under the binding's root");
  return *d;
}

}  // namespace plannora::ui
