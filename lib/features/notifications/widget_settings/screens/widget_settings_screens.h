#pragma once
// The widget-settings screens, all on the scope's WidgetSettingsCubit:
//   WidgetSettingsScreen ("/widget-settings-screen")  the three widgets (each opens its screen)
//       and the settings shared by all widgets: appearance, subject tint, Live Activity, time
//       format, and (privacy) hiding details on the lock screen. It loads the stored settings.
//   CurrentClassWidgetScreen ("/current-class-widget-settings")
//   TodoListWidgetScreen ("/todo-list-widget-settings")
//   TodayGlanceWidgetScreen ("/today-glance-widget-settings")
// Every change is saved at once; "Done" only closes the screen.
//
// Lifetime: each State holds the cubit of its route's scope. Threading: UI loop only.
#include <memory>

#include "platform/ui/state.h"

namespace plannora {

class WidgetSettingsCubit;

#define PLANNORA_WIDGET_SETTINGS_SCREEN(Name)                                        \
  class Name##State;                                                               \
  struct Name {                                                                    \
    ui::Key key;                                                                   \
    using State = Name##State;                                                     \
  };                                                                               \
  class Name##State : public ui::State<Name> {                                     \
   public:                                                                         \
    void initState() override;                                                     \
    ui::Widget build(ui::BuildContext& context) override;                          \
                                                                                   \
   private:                                                                        \
    Task<void> choose(int which);                                                  \
    std::shared_ptr<WidgetSettingsCubit> cubit_;                                   \
  };

PLANNORA_WIDGET_SETTINGS_SCREEN(WidgetSettingsScreen)
PLANNORA_WIDGET_SETTINGS_SCREEN(CurrentClassWidgetScreen)
PLANNORA_WIDGET_SETTINGS_SCREEN(TodoListWidgetScreen)
PLANNORA_WIDGET_SETTINGS_SCREEN(TodayGlanceWidgetScreen)

#undef PLANNORA_WIDGET_SETTINGS_SCREEN

}  // namespace plannora
