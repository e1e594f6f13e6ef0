#pragma once
// ScreenHost: a headless screen for the model's UI helpers' tests: a navigator with one page
// whose stateful body gives the context the helpers are called with, the device stand-ins
// registered in the service locator (removed again at the end), and a way to run a task and
// keep what it answered.
#include <memory>
#include <optional>

#include "platform/core/service_locator.h"
#include "platform/device/clipboard.h"
#include "platform/device/file_picker.h"
#include "platform/device/image_picker.h"
#include "platform/device/share_sheet.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::testing {

class ScreenBodyState;
struct ScreenBody {
  ui::Key key;
  using State = ScreenBodyState;
};
class ScreenBodyState : public ui::State<ScreenBody> {
 public:
  ui::Widget build(ui::BuildContext&) override { return ui::Center{.child = ui::Text{.data = "screen"}}; }
};

struct ScreenHost {
  ui::WidgetTester tester;
  ui::GlobalKey<ui::NavigatorState> navigatorKey;
  ui::GlobalKey<ScreenBodyState> screenKey;
  std::shared_ptr<HeadlessClipboard> clipboard = std::make_shared<HeadlessClipboard>();
  std::shared_ptr<HeadlessShareSheet> shareSheet = std::make_shared<HeadlessShareSheet>();
  std::shared_ptr<HeadlessImagePicker> imagePicker = std::make_shared<HeadlessImagePicker>();
  std::shared_ptr<HeadlessFilePicker> filePicker = std::make_shared<HeadlessFilePicker>();

  explicit ScreenHost(ui::Size screen = {393, 852}) : tester(screen) {
    sl().registerSingleton<Clipboard>(clipboard);
    sl().registerSingleton<ShareSheet>(shareSheet);
    sl().registerSingleton<ImagePicker>(imagePicker);
    sl().registerSingleton<FilePicker>(filePicker);
    tester.pumpWidget(ui::Navigator{
        .key = navigatorKey, .pages = {ui::Page{.key = "home", .name = "home", .child = ScreenBody{.key = screenKey}}}});
  }
  ~ScreenHost() {
    sl().unregister<Clipboard>();
    sl().unregister<ShareSheet>();
    sl().unregister<ImagePicker>();
    sl().unregister<FilePicker>();
  }

  ui::BuildContext& context() { return *screenKey.currentContext(); }
  ui::NavigatorState& navigator() { return *navigatorKey.currentState(); }

  // Starts the task; `out` holds its value once it ended (and `error` what it threw).
  template <class T>
  void capture(Task<T> task, std::optional<T>& out, std::exception_ptr* error = nullptr) {
    spawn(tester.executor(), std::move(task), [&out, error](std::exception_ptr e, T v) {
      if (e && error) *error = e;
      if (!e) out = std::move(v);
    });
  }
  void run(Task<void> task, bool& done) {
    spawn(tester.executor(), std::move(task), [&done](std::exception_ptr e) { done = !e; });
  }
};

}  // namespace plannora::testing
