#pragma once
// The schedule screen's guided tour: five steps, each pointing at a part of the screen (the
// student filter, the school-day band, the task chips, the first exam or activity block, the
// view switch). Steps whose part is not on screen are left out. A welcome card offers the tour
// once: "Show me" starts it, "Skip" marks it seen; starting it marks it seen too.
//
//   auto keys = std::make_shared<ScheduleTourKeys>();   // handed to the parts of the screen
//   tour->start(context, scheduleTourSteps(*keys));
//
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/key.h"
#include "platform/ui/tour_overlay.h"

namespace plannora {

// The anchors, in step order: "cal-picker", "cal-school", "cal-tasks", "cal-block", "cal-seg".
struct ScheduleTourKeys {
  ui::GlobalKeyBase picker, school, tasks, block, seg;
};

struct ScheduleTourStepText {
  std::string eyebrow, title, text;
};
const std::vector<ScheduleTourStepText>& scheduleTourTexts();

std::vector<ui::TourStep> scheduleTourSteps(const ScheduleTourKeys& keys);

// The welcome card: "SCHEDULE", "How to read this calendar", "Show me" and "Skip".
void showScheduleTourWelcomeCard(ui::BuildContext& context, std::function<void()> onShowMe, std::function<void()> onSkip);

}  // namespace plannora
