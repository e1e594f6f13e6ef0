#pragma once
// The discovery prompt: a bottom sheet that recommends the timetable scan, at most once per run
// and once per 24 hours across runs (the 24 hours count from the showing, whatever the user
// then does).
//
// DiscoveryPromptManagerImpl keeps the pacing ("last_discovery_prompt_fired_at" and a flag for
// this run); CanShowDiscoveryPromptUsecase and RecordDiscoveryPromptShownUsecase forward to it.
// DiscoveryPromptBottomSheet::show() asks the pacing, records the showing, logs
// "discovery_prompt_view", shows the caller's content above "Scan my timetable" and
// "No thanks", then logs "discovery_prompt_cta" or "discovery_prompt_dismiss" and answers
// whether the main button was used. Two screens asking at once: the first wins, the second
// gets false at once.
//
// Lifetime: app-wide singletons (registerDiscoveryPromptDependencies()). Threading: UI loop.
//
// Example:
//   if (co_await DiscoveryPromptBottomSheet::show(context, content)) openScan();
#include <functional>
#include <memory>

#include "lib/model/core/failure.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"
#include "platform/ui/widget.h"

namespace plannora {

class IDiscoveryPromptManager {
 public:
  virtual ~IDiscoveryPromptManager() = default;
  virtual Task<Result<bool>> canShowPrompt() = 0;
  virtual Task<Result<void>> recordPromptShown() = 0;
};

class DiscoveryPromptManagerImpl final : public IDiscoveryPromptManager {
 public:
  explicit DiscoveryPromptManagerImpl(std::shared_ptr<ISharedPreferenceService> preferences)
      : preferences_(std::move(preferences)) {}
  Task<Result<bool>> canShowPrompt() override;
  Task<Result<void>> recordPromptShown() override;

 private:
  std::shared_ptr<ISharedPreferenceService> preferences_;
  bool shownThisRun_ = false;
};

class CanShowDiscoveryPromptUsecase {
 public:
  explicit CanShowDiscoveryPromptUsecase(std::shared_ptr<IDiscoveryPromptManager> m) : manager_(std::move(m)) {}
  Task<Result<bool>> call() { return manager_->canShowPrompt(); }

 private:
  std::shared_ptr<IDiscoveryPromptManager> manager_;
};

class RecordDiscoveryPromptShownUsecase {
 public:
  explicit RecordDiscoveryPromptShownUsecase(std::shared_ptr<IDiscoveryPromptManager> m) : manager_(std::move(m)) {}
  Task<Result<void>> call() { return manager_->recordPromptShown(); }

 private:
  std::shared_ptr<IDiscoveryPromptManager> manager_;
};

void registerDiscoveryPromptDependencies();

struct DiscoveryPromptBottomSheet {
  // True when "Scan my timetable" was used; false when the sheet was not shown or was closed.
  static Task<bool> show(ui::BuildContext& context, ui::Widget content);
  // As above, with content built inside the sheet (given the sheet's context), so that an
  // action of its own can close the sheet.
  static Task<bool> show(ui::BuildContext& context, std::function<ui::Widget(ui::BuildContext& sheet)> content);
  // Whether a sheet is showing now (the process-wide flag).
  static bool showing();
};

}  // namespace plannora
