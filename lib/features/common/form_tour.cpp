#include "lib/features/common/form_tour.h"

#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"

namespace plannora {

namespace {

// The form tour on screen, if any: a second form page must not lay its veil over the first.
std::weak_ptr<ui::TourController>& runningFormTour() {
  static std::weak_ptr<ui::TourController> running;
  return running;
}

std::shared_ptr<AppTutorialCubit> registeredTutorial() {
  return sl().isRegistered<AppTutorialCubit>() ? sl().get<AppTutorialCubit>() : nullptr;
}

}  // namespace

FormTour::FormTour(Options options) : FormTour(std::move(options), registeredTutorial()) {}

FormTour::FormTour(Options options, std::shared_ptr<AppTutorialCubit> tutorial)
    : options_(std::move(options)), tutorial_(std::move(tutorial)) {}

FormTour::~FormTour() {
  *alive_ = false;
  stopRetrying();
  follower_.stop();
  controller_.reset();  // takes the veil away; nothing is marked
}

void FormTour::follow(std::function<void()> tryStart) {
  tryStart_ = std::move(tryStart);
  if (tutorial_ && !tutorial_->isClosed())
    follower_.follow(tutorial_, [this](const AppTutorialState&, const AppTutorialState&) { afterNextFrame(); });
  afterNextFrame();
}

void FormTour::afterNextFrame() {
  ui::WidgetsBinding* binding = ui::WidgetsBinding::maybeInstance();
  if (!binding || !tryStart_ || !isDue()) return;
  binding->addPostFrameCallback([alive = std::weak_ptr<bool>(alive_), this] {
    if (auto a = alive.lock(); a && *a) attempt();
  });
  binding->scheduleFrame();
}

void FormTour::attempt() {
  if (!tryStart_) return;
  tryStart_();
  if (isActive() || !isDue()) return;
  // The targets are not on screen yet (the hub's page is still sliding in), or another form's
  // tour is showing: try again after the next frame that comes anyway. A frame listener, not a
  // post-frame callback: a pending post-frame callback asks for a frame, and a tour that cannot
  // start would then keep the screen drawing forever.
  ui::WidgetsBinding* binding = ui::WidgetsBinding::maybeInstance();
  if (!binding || retry_) return;
  retryBinding_ = binding;
  retry_ = binding->addFrameListener([alive = std::weak_ptr<bool>(alive_), this] {
    if (auto a = alive.lock(); a && *a) {
      stopRetrying();
      attempt();
    }
  });
}

void FormTour::stopRetrying() {
  if (retry_ && retryBinding_ == ui::WidgetsBinding::maybeInstance()) retryBinding_->removeFrameListener(*retry_);
  retry_.reset();
  retryBinding_ = nullptr;
}

bool FormTour::isDue() const {
  return tutorial_ && !tutorial_->isClosed() && options_.isDue && options_.isDue(*tutorial_);
}

bool FormTour::start(ui::BuildContext& context, std::vector<ui::TourStep> steps) {
  if (isActive()) return true;
  if (!isDue()) return false;
  if (auto other = runningFormTour().lock(); other && other->isActive()) return false;
  std::weak_ptr<bool> alive = alive_;
  auto endedAs = [alive, this](End how) {
    if (auto a = alive.lock(); a && *a) ended(how);
  };
  auto self = std::make_shared<std::weak_ptr<ui::TourController>>();
  std::function<void(int)> onStep;
  if (options_.onStep)
    onStep = [self, report = options_.onStep](int) {
      auto c = self->lock();
      if (const ui::TourStep* step = c ? c->currentStep() : nullptr) report(*step);
    };
  auto controller = std::make_shared<ui::TourController>(ui::TourOptions{
      .labels = options_.labels,
      .onStep = std::move(onStep),
      .onFinish = [endedAs] { endedAs(End::finished); },
      .onSkip = [endedAs] { endedAs(End::skipped); },
  });
  *self = controller;
  if (!controller->start(context, std::move(steps))) return false;
  controller_ = controller;
  runningFormTour() = controller;
  return true;
}

void FormTour::ended(End how) {
  // Marking the step seen may take the form away (and this object with it): it comes last.
  std::shared_ptr<AppTutorialCubit> tutorial = tutorial_;
  std::function<void(AppTutorialCubit&, End)> markSeen = options_.markSeen;
  if (tutorial && !tutorial->isClosed() && markSeen) markSeen(*tutorial, how);
}

}  // namespace plannora
