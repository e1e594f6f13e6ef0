#pragma once
// VexaMicButton: the quick-capture card's microphone. A tap starts listening (the words heard
// so far fill the card's input); the final words are submitted like a typed sentence; a tap
// while listening stops. Between the end of listening and the final words a small spinner shows
// in its place. Without speech recognition on the phone the button turns muted and disabled for
// good. Leaving while listening stops the recogniser.
//
// Threading: UI loop only.
//
//   VexaMicButton{.controller = &input, .onSubmit = [](std::string words) { ... }}
#include <functional>
#include <memory>
#include <string>

#include "platform/device/speech_recognizer.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class VexaMicButtonState;
struct VexaMicButton {
  ui::Key key;
  ui::TextEditingController* controller = nullptr;
  std::function<void(std::string words)> onSubmit;
  using State = VexaMicButtonState;
};

class VexaMicButtonState : public ui::State<VexaMicButton> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

  bool listening() const { return listening_; }
  bool available() const { return available_; }
  bool processing() const { return processing_; }

 private:
  void onTap();
  Task<void> start();
  void listeningEnded();
  void onResult(const SpeechResult& result);
  void onStatus(const std::string& status);
  void onError();
  bool live() const { return mounted() && !gone_; }

  std::shared_ptr<SpeechRecognizer> recognizer_;
  bool listening_ = false;
  bool available_ = true;
  bool processing_ = false;
  bool heardWords_ = false;
  bool submitted_ = false;
  bool gone_ = false;
};

}  // namespace plannora
