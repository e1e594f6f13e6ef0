// Theme: the app's colours and fonts, plus typed extensions (the design system's own groups
// of colours and styles), provided above the screens and read with Theme::of(context).
//
//   struct CardColors { Color card; bool operator==(const CardColors&) const = default; };
//   ThemeData data{.brightness = Brightness::dark};
//   data.setExtension(CardColors{.card = Color{0xFF1E293B}});
//   Theme::of(context).extension<CardColors>()->card;
//
// Threading: UI loop only.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "platform/ui/build_context.h"
#include "platform/ui/color.h"
#include "platform/ui/color_scheme.h"
#include "platform/ui/component_themes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/text_theme.h"

namespace plannora::ui {

struct ThemeData {
  Brightness brightness = Brightness::light;
  Color primaryColor{0xFF0093F4};
  Color scaffoldBackgroundColor = Colors::white;
  Color textColor = Colors::black;
  Color dividerColor{0x1F000000};
  std::string fontFamily = "Poppins";
  // Material 3 component defaults; absent: the toolkit's default.
  std::optional<bool> useMaterial3;
  ColorScheme colorScheme;
  TextTheme textTheme;
  AppBarTheme appBarTheme;
  TextSelectionThemeData textSelectionTheme;
  DialogThemeData dialogTheme;
  BottomSheetThemeData bottomSheetTheme;
  PopupMenuThemeData popupMenuTheme;
  // Extensions by type; a later setExtension of the same type replaces the earlier one.
  std::map<std::type_index, std::shared_ptr<const std::any>> extensions;

  template <class E>
  ThemeData& setExtension(E value) {
    extensions[typeid(E)] = std::make_shared<const std::any>(std::move(value));
    return *this;
  }
  // nullptr when the theme has no extension of that type.
  template <class E>
  const E* extension() const {
    auto it = extensions.find(typeid(E));
    return it == extensions.end() ? nullptr : std::any_cast<E>(it->second.get());
  }
  bool operator==(const ThemeData& o) const {
    return brightness == o.brightness && primaryColor == o.primaryColor &&
           scaffoldBackgroundColor == o.scaffoldBackgroundColor && textColor == o.textColor &&
           dividerColor == o.dividerColor && fontFamily == o.fontFamily && useMaterial3 == o.useMaterial3 &&
           colorScheme == o.colorScheme && textTheme == o.textTheme && appBarTheme == o.appBarTheme &&
           textSelectionTheme == o.textSelectionTheme && dialogTheme == o.dialogTheme &&
           bottomSheetTheme == o.bottomSheetTheme && popupMenuTheme == o.popupMenuTheme && extensions == o.extensions;
  }

  // The colours the floating surfaces are drawn in: the component theme's when it sets one,
  // otherwise the toolkit's surface for the theme's brightness (white in a light theme, a dark
  // grey in a dark one), so a dark theme never gets a white dialog under its light text.
  Color dialogBackgroundColor() const;
  Color bottomSheetBackgroundColor() const;
  Color popupMenuColor() const;
};

struct Theme {
  Key key;
  ThemeData data;
  Widget child;

  bool updateShouldNotify(const Theme& old) const { return !(data == old.data); }
  // The nearest theme, or a default one when none is provided.
  static const ThemeData& of(BuildContext& context);
};

}  // namespace plannora::ui
