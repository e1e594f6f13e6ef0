#include "platform/ui/theme.h"

namespace plannora::ui {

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
