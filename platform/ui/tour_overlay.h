// Guided tours: a full-screen dimmed veil with a cut-out around one target widget at a time
// (found by its GlobalKey), and a card near the cut-out that explains it and offers the
// actions (skip, back, next, and done on the last step).
//
//   auto tour = std::make_shared<TourController>(
//       TourOptions{.onFinish = [this] { markSeen(); }, .onSkip = [this] { markSeen(); }});
//   tour->start(context, {{.target = subjectKey, .description = "First, choose the subject."},
//                         {.target = nameKey, .description = "What is your class called?"}});
//
// Taps: the veil never lets a tap through to the screen below. A tap on the veil and a tap on
// the cut-out each do what the options say: move to the next step (the default: with a card
// that has no "next" action, this is how the user moves on), nothing, or — for the cut-out
// only — reach the target itself (passThrough).
// The cut-out follows its target when it moves (after a scroll, the frame after). When a
// target goes away mid-tour the veil stays, uncut, with the card centred.
//
// Lifetime: the controller owns the tour's overlay layer; destroying the controller (or skip(),
// or the end of the steps) takes it away. A screen that starts a tour keeps the controller and
// drops it in dispose(). Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/overlay.h"

namespace plannora::ui {

class TourController;

struct TourStep {
  GlobalKeyBase target;
  std::string title;
  std::string description;
  EdgeInsets targetPadding = EdgeInsets::all(8);  // the cut-out around the target's box
  double targetRadius = 8;
  // Builds the card in place of the default one (title, description, actions).
  std::function<Widget(BuildContext&, TourController&)> cardBuilder;
};

enum class TourTap { none, next, passThrough };

// The default card's action labels; an empty label leaves that action out.
struct TourLabels {
  std::string skip = "Skip";
  std::string previous = "Back";
  std::string next = "Next";
  std::string finish = "Done";
};

struct TourOptions {
  Color veilColor = Color{0xB3000000};  // 70 % black
  TourTap targetTap = TourTap::next;
  TourTap veilTap = TourTap::next;      // passThrough counts as none here
  TourLabels labels;
  std::function<void(int index)> onStep;  // a step is shown (its index among the kept steps)
  std::function<void()> onFinish;         // the last step was passed with next (not on skip)
  // The user left the tour early (the card's skip action, or skip() while it runs). A tour
  // that should show once marks itself seen here as well as in onFinish.
  std::function<void()> onSkip;
  bool rootOverlay = true;                // above every route, tab bars included
};

class TourController : public std::enable_shared_from_this<TourController> {
 public:
  explicit TourController(TourOptions options = {});
  ~TourController();
  TourController(const TourController&) = delete;
  TourController& operator=(const TourController&) = delete;

  // Keeps the steps whose targets are laid out and on screen (in order) and shows the first.
  // Returns false, showing nothing, when none is. A tour already running is replaced.
  bool start(BuildContext& context, std::vector<TourStep> steps);
  // The next step; after the last one the tour ends and onFinish runs.
  void next();
  void previous();
  // Ends the tour now, without onFinish; runs onSkip when a tour was running.
  void skip();

  bool isActive() const { return entry_ != nullptr; }
  int currentIndex() const { return index_; }
  int stepCount() const { return static_cast<int>(steps_.size()); }
  bool isLastStep() const { return index_ + 1 == stepCount(); }
  const TourStep* currentStep() const;
  const TourOptions& options() const { return options_; }

 private:
  void show(int index);
  void removeLayer();

  TourOptions options_;
  std::vector<TourStep> steps_;
  int index_ = -1;
  std::shared_ptr<OverlayEntry> entry_;
};

// The tour's layer (the veil, the cut-out's tap area and the card).
class TourOverlayState;
struct TourOverlay {
  Key key;
  std::weak_ptr<TourController> controller;
  using State = TourOverlayState;
};

class TourOverlayState : public State<TourOverlay> {
 public:
  void initState() override;
  void dispose() override;
  Widget build(BuildContext& context) override;

 private:
  // The cut-out for the current step (none when its target is not laid out).
  std::optional<Rect> currentHole() const;
  std::uint64_t frameListener_ = 0;
  std::optional<Rect> hole_;
};

// The cut-out as drawn: a box over the target whose shadow is the veil. Tests find it by type.
struct TourCutout {
  Key key;
  Color veilColor;
  double radius = 0;
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
