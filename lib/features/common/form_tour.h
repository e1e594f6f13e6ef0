#pragma once
// FormTour: a creation form's first-run guided tour, shown while the app tutorial
// (AppTutorialCubit) says the form's step is due. Finishing or skipping it marks the step seen
// through the tutorial (which keeps it in the preferences), so the tour shows once.
//
//   tour_ = std::make_unique<FormTour>(FormTour::Options{
//       .isDue = [](const AppTutorialCubit& t) { return t.isCreateTaskShow(); },
//       .markSeen = [](AppTutorialCubit& t, FormTour::End) { t.onUpdateTutorialState(...); }});
//   tour_->follow([self = weakHandle(this)] { if (auto s = self.lock()) s->startTour(); });
//   ...
//   void startTour() { tour_->start(context(), {{.target = titleKey_, .description = "..."}}); }
//
// follow() calls back after the first frame and after the frame that follows each change of
// the tutorial (the targets are laid out by then), and again after later frames while the tour
// is due but its targets are not on screen yet (a page sliding in). Only one form tour runs at a time in the app
// (the hub can hold two form pages while they slide).
//
// Lifetime: the screen's state owns it and drops it in dispose(); dropping it stops following
// the tutorial and takes the tour's veil away without marking anything. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/shell/app_tutorial_cubit.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/tour_overlay.h"

namespace plannora {

class FormTour {
 public:
  enum class End { finished, skipped };
  struct Options {
    std::function<bool(const AppTutorialCubit&)> isDue;
    std::function<void(AppTutorialCubit&, End)> markSeen;
    ui::TourLabels labels;
    std::function<void(const ui::TourStep&)> onStep;  // a step is shown
  };
  // The tutorial from the service locator (absent before start-up registers it: no tour).
  explicit FormTour(Options options);
  FormTour(Options options, std::shared_ptr<AppTutorialCubit> tutorial);
  ~FormTour();
  FormTour(const FormTour&) = delete;
  FormTour& operator=(const FormTour&) = delete;

  void follow(std::function<void()> tryStart);
  // Starts the tour over the steps whose targets are on screen when it is due and no form tour
  // runs. Returns whether this form's tour runs now.
  bool start(ui::BuildContext& context, std::vector<ui::TourStep> steps);
  bool isDue() const;
  bool isActive() const { return controller_ && controller_->isActive(); }
  const std::shared_ptr<ui::TourController>& controller() const { return controller_; }

 private:
  void afterNextFrame();
  void attempt();
  void stopRetrying();
  void ended(End how);

  Options options_;
  std::shared_ptr<AppTutorialCubit> tutorial_;
  ui::detail::CubitFollower<AppTutorialCubit> follower_;
  std::function<void()> tryStart_;
  std::shared_ptr<ui::TourController> controller_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the post-frame callbacks
  // While waiting for a frame that comes anyway: the binding and its frame listener.
  ui::WidgetsBinding* retryBinding_ = nullptr;
  std::optional<ui::WidgetsBinding::FrameCallbackId> retry_;
};

}  // namespace plannora
