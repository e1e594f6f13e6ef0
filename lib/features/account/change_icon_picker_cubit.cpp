/*
 * Reads the launcher icon in use and switches it through the AppIconChanger, keeping the result as
 * the cubit's state. Both operations are coroutines that catch the changer's exceptions, so a
 * failure shows in the log and, for a switch, in failedChanges. Each emit replaces the whole
 * state, so the part that didn't change is copied over from state().
 */
#include "lib/features/account/change_icon_picker_cubit.h"

#include "platform/core/log.h"

namespace plannora {

// The reading is launched here and not in the constructor; a cubit made directly stays on
// "classic" until an icon is selected.
std::shared_ptr<ChangeIconPickerCubit> ChangeIconPickerCubit::create(std::shared_ptr<AppIconChanger> changer) {
  auto cubit = std::make_shared<ChangeIconPickerCubit>(std::move(changer));
  cubit->launch("icon picker: current icon", cubit->loadCurrent());
  return cubit;
}

// The tasks are launched by the cubit, which cancels them on close: `this` is alive whenever
// they resume.
Task<void> ChangeIconPickerCubit::loadCurrent() {
  std::optional<std::string> name;
  try {
    auto read = changer_->alternateIconName();
    name = co_await std::move(read);
  } catch (const std::exception& e) {
    log::warn("the current launcher icon could not be read: {}", e.what());
    co_return;
  }
  emit({.selectedIcon = appIconFor(name), .failedChanges = state().failedChanges});
}

// The design is copied into the coroutine, so the caller's reference needn't outlive this call.
// Choosing the selected design again still sends a request.
void ChangeIconPickerCubit::selectIcon(const AppIconModel& icon) { launch("icon picker: change", change(icon)); }

Task<void> ChangeIconPickerCubit::change(AppIconModel icon) {
  bool changed = false;
  try {
    auto request = changer_->setAlternateIconName(icon.iconName);
    co_await std::move(request);
    changed = true;
  } catch (const std::exception& e) {
    log::warn("the launcher icon was not changed: {}", e.what());
  }
  if (changed) {
    emit({.selectedIcon = icon, .failedChanges = state().failedChanges});
  } else {
    // Raising the count makes each refusal a new state although the selection is the same: gold
    // with 0 failures becomes gold with 1.
    emit({.selectedIcon = state().selectedIcon, .failedChanges = state().failedChanges + 1});
  }
}

}  // namespace plannora
