#include "lib/app/run_app.h"

#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/host_view.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/state.h"
#include "platform/ui/text.h"

namespace plannora {

namespace {

using namespace plannora::ui;

// Shown until the app shell exists: who we are, where the data will come from, and a button
// that proves the page's taps reach the App and its new screen reaches the page.
struct PlaceholderHome {
  Key key;
  std::string backendUrl;
  using State = class PlaceholderHomeState;
};

class PlaceholderHomeState : public State<PlaceholderHome> {
 public:
  Widget build(BuildContext&) override {
    constexpr Color kAccent{0xFF0093F4};
    return Container{
        .color = Colors::white,
        .child = Center{
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .spacing = 16,
                .children = {
                    Text{.data = "Plannora", .style = {.fontSize = 34, .fontWeight = kFontBold, .color = kAccent}},
                    Text{.data = "Backend: " + widget().backendUrl, .style = {.fontSize = 14, .color = Colors::grey}},
                    GestureDetector{
                        .key = ValueKey("tap-counter"),
                        .onTap = [this] { setState([&] { ++taps_; }); },
                        .child = Container{
                            .padding = EdgeInsets::symmetric(24, 12),
                            .decoration = BoxDecoration{.color = kAccent, .borderRadius = BorderRadius::circular(12)},
                            .child = Text{.data = "Taps: " + std::to_string(taps_),
                                          .style = {.fontSize = 16, .fontWeight = FontWeight::w600,
                                                    .color = Colors::white}}}},
                }}}};
  }

 private:
  int taps_ = 0;
};

}  // namespace

int runApp(HostBridge& host) {
  ui::HostView view(host);
  view.attach(PlaceholderHome{.backendUrl = host.settings().backendUrl});
  return host.run();
}

}  // namespace plannora
