// HostView: runs a widget tree on the host's loop and shows it on the host's page. It owns the
// WidgetsBinding, draws frames when the tree asks for them (an animation's frames 16 ms apart,
// as a display paces them; a change to show, such as a tap's or an answer's, at once even while
// an animation runs), publishes the screen's HTML after each frame that changed it, and turns
// the page's input into what the toolkit understands:
//   tap         pointer down + up at the same spot of the tapped element's box; a tap on a
//               rich text's run goes to that span's recognizer (when the text is not covered)
//   text input  focus request (when not focused) + the field's new text
//   key action  the field's action (done, next, ...)
//   scroll      the scroll view's position jumps to the page's offset (the browser scrolls
//               natively; the App's listeners and lazy lists follow)
//   lifecycle   resumed / paused (through inactive and hidden) to the binding's observers
//   open route  go(location) on the router of the screen's GoRouterView (the host's route menu)
//   pointer     the pointer event at that spot of the element's box (a press the page hands
//               over whole: drags and long presses with a mouse or a finger)
// The screen goes out as changes: after each frame that changed it, the subtrees that changed
// (ScreenUpdate), the whole screen after the first frame.
// A tap on a screen the App has drawn anew since the page showed it goes to the element the
// page named (host_input::Tap): what the newer layout put over the spot does not take it.
// Input that names an element a rebuild has replaced since the page drew it is not dropped. A
// tap or a press lands on what is at its spot now (the spot the page sent, else where the
// element last was), as a phone would. Typed text, focus and action keys go to the field that
// took the old one's place: a field like it (the same kind, name and hint; fieldIdentity), the
// one nearest the spot when there are several; a spot alone never sends text into a field of
// another kind. Input for a spot or field that is gone for good changes nothing.
//
// Lifetime: create on the loop thread before host.run() and destroy after it returns; the
// bridge must outlive it. Threading: loop thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/core/timer.h"
#include "platform/ui/binding.h"
#include "platform/ui/gesture_binding.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/host_bridge.h"
#include "platform/ui/html_renderer.h"

namespace plannora::ui {

class HostView {
 public:
  explicit HostView(HostBridge& host);
  ~HostView();
  HostView(const HostView&) = delete;
  HostView& operator=(const HostView&) = delete;

  // Shows `app` as the screen's root widget.
  void attach(Widget app);
  void handleInput(const HostInput& input);

  WidgetsBinding& binding() { return *binding_; }
  HtmlRenderer& renderer() { return renderer_; }
  // The HTML last published (empty before the first frame).
  const std::string& publishedHtml() const { return published_; }

 private:
  void requestFrame();
  void publish();
  RenderElement* element(const std::string& id);
  // Where input naming a gone element happened: the page's spot, else that fraction of the box
  // the element last had.
  static std::optional<Offset> spotOfGone(const std::string& id, Offset fraction, const std::optional<Offset>& position);
  // The field input naming `id` is for: that one, or the field that took its place when it is gone.
  RenderElement* fieldFor(const std::string& id, const std::optional<Offset>& position);
  void tap(const host_input::Tap& t);
  void tapTextRun(RenderElement& root, RenderElement& run);
  void scroll(const host_input::Scroll& s);
  void pointerInput(const host_input::Pointer& p);
  void openRoute(const std::string& location);
  void pointer(PointerEvent::Kind kind, int id, Offset at, std::optional<Offset> velocity = {});

  HostBridge& host_;
  std::unique_ptr<WidgetsBinding> binding_;
  HtmlRenderer renderer_;
  std::string published_;
  std::string scratch_;
  // Posted frames hold this weakly: a frame that arrives after the view is gone does nothing.
  std::shared_ptr<HostView*> alive_;
  bool framePending_ = false;
  Timer frameTimer_;
  int nextPointer_ = 1;
};

}  // namespace plannora::ui
