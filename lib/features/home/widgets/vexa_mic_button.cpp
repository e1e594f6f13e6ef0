/*
 * Drives one listening session of the shared speech recogniser from a button. A tap leads to
 * start(), which awaits initialisation and then listens; results flow into the text controller,
 * and the final one goes on to onSubmit. Status and error reports arrive separately and only
 * change flags. heardWords_ and submitted_ together decide whether the spinner shows once
 * listening ends, so both are reset before each session.
 */
#include "lib/features/home/widgets/vexa_mic_button.h"

#include "lib/features/home/widgets/home_dash_colors.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/semantics.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kMic = ui::material_icons::kMic;
constexpr Color kMicBlue{0xFF0094F5};

}  // namespace

// A missing registration is a normal case: the button is then built disabled. Nothing sets
// available_ back to true later.
void VexaMicButtonState::initState() {
  if (sl().isRegistered<SpeechRecognizer>()) recognizer_ = sl().get<SpeechRecognizer>();
  available_ = recognizer_ != nullptr;
}

void VexaMicButtonState::dispose() {
  // The recogniser reports the stop at once: those reports must not reach a state going away.
  gone_ = true;
  if (listening_ && recognizer_) recognizer_->stop();
}

void VexaMicButtonState::onTap() {
  if (!available_ || !recognizer_) return;
  // The state is updated here without waiting for a "notListening" report. If that report comes
  // too, listeningEnded simply works out the flags again.
  if (listening_) {
    recognizer_->stop();
    // stop() may report back before it returns, and a final result can run onSubmit, so the state
    // is checked again.
    if (mounted()) listeningEnded();
    return;
  }
  launch("quick capture: listen", start());
}

// Launched by this state's scope, which cancels it on dispose: `this` is alive on every resume.
// The recogniser's callbacks hold a weak handle: they may come after the button is gone.
Task<void> VexaMicButtonState::start() {
  auto self = weakHandle(this);
  auto ready = recognizer_->initialize(
      [self](const std::string& status) {
        if (auto s = self.lock(); s && s->live()) s->onStatus(status);
      },
      [self](const std::string&) {
        if (auto s = self.lock(); s && s->live()) s->onError();
      });
  const bool ok = co_await std::move(ready);
  if (!ok) {
    setState([this] { available_ = false; });
    co_return;
  }
  // Must come before listen(), or a result reported early would have its flags wiped. A submitted_
  // left over from the last session would also suppress the spinner in this one.
  setState([this] {
    heardWords_ = false;
    submitted_ = false;
    listening_ = true;
  });
  recognizer_->listen([self](const SpeechResult& result) {
    if (auto s = self.lock(); s && s->live()) s->onResult(result);
  });
}

void VexaMicButtonState::listeningEnded() {
  setState([this] {
    listening_ = false;
    // Words heard but not yet final mean a result is still expected; after silence, or once the
    // words are submitted, the microphone returns at once.
    processing_ = heardWords_ && !submitted_;
  });
}

void VexaMicButtonState::onResult(const SpeechResult& result) {
  heardWords_ = true;
  // Each result replaces the whole input rather than adding to it.
  if (TextEditingController* input = widget().controller) {
    input->setText(result.words);
    input->setSelection(TextSelection::collapsed(static_cast<int>(result.words.size())));
  }
  if (!result.isFinal) return;
  // Set before submitting, so a later listeningEnded does not bring the spinner back.
  setState([this] {
    submitted_ = true;
    processing_ = false;
  });
  // The callback is copied, so it outlives a widget replaced during the call.
  if (auto submit = widget().onSubmit) submit(result.words);
}

void VexaMicButtonState::onStatus(const std::string& status) {
  // "done" also clears the spinner when no final result ever came.
  if (status == "notListening") listeningEnded();
  else if (status == "done") setState([this] { processing_ = false; });
}

void VexaMicButtonState::onError() {
  setState([this] {
    listening_ = false;
    processing_ = false;
  });
}

Widget VexaMicButtonState::build(BuildContext& context) {
  // The spinner has no tap handler, so no new session can start until processing_ clears.
  if (processing_)
    return Padding{.padding = EdgeInsets::all(12), .child = CircularProgressIndicator{.strokeWidth = 2, .color = kMicBlue, .size = 18}};
  const HomeDashColors roles = HomeDashColors::of(context);
  auto self = weakHandle(this);
  const Color colour = available_ ? kMicBlue : roles.muted;
  return Semantics{.label = listening_ ? "Stop listening" : "Add a task by speaking",
                   .role = SemanticsRole::button,
                   .enabled = available_,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = available_ ? std::function<void()>([self] {
                                              if (auto s = self.lock(); s && s->mounted()) s->onTap();
                                            })
                                                                : std::function<void()>{},
                                            .child = Container{.width = 44,
                                                               .height = 44,
                                                               .child = Center{.child = Icon{.icon = IconData{listening_ ? icon_points::kStop : kMic},
                                                                                             .size = 22,
                                                                                             .color = colour}}}}};
}

}  // namespace plannora
