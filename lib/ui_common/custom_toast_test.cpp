// The standard toast shows its message for its duration on the clock; copyText copies and
// confirms with "Link copied" only while the screen is still there.
#include "lib/ui_common/custom_toast.h"

#include <gtest/gtest.h>

#include "lib/ui_common/copy_text.h"
#include "lib/ui_common/screen_host_testing.h"

namespace plannora {
namespace custom_toast_test {
namespace {

using testing::ScreenHost;
using namespace std::chrono_literals;

TEST(CustomToast, StaysForItsDurationAtItsPlace) {
  struct Case {
    const char* note;
    CustomToastOptions options;
    Duration shownFor;
    ui::Alignment position;
  };
  const Case cases[] = {
      {"default: 2 seconds in the centre", {}, 2s, ui::Alignment::center()},
      {"4 seconds at the top", {.duration = 4s, .position = ui::Alignment::topCenter(), .offset = {0, 10}}, 4s,
       ui::Alignment::topCenter()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new host for each case, so a toast from one case cannot be found in the next.
    ScreenHost host;
    showCustomToast(host.context(), "Connected to Emma", c.options);
    host.tester.pump();
    EXPECT_TRUE(host.tester.any(ui::find::text("Connected to Emma")));
    // This refers to the options of the toast on screen, so it is read before the clock moves on
    // and the toast goes away.
    const auto& shown = host.tester.widget<ui::ToastView>(ui::find::byType<ui::ToastView>()).options;
    EXPECT_EQ(shown.position.x, c.position.x);
    EXPECT_EQ(shown.position.y, c.position.y);
    EXPECT_EQ(shown.offset, c.options.offset);
    // Checks both sides of the limit: with the default 2 seconds the toast is still there after
    // 1,999 ms and gone at 2,000 ms.
    host.tester.pump(c.shownFor - 1ms);
    EXPECT_TRUE(host.tester.any(ui::find::text("Connected to Emma")));
    host.tester.pump(1ms);
    EXPECT_FALSE(host.tester.any(ui::find::text("Connected to Emma")));
  }
}

TEST(CopyText, CopiesThenShowsLinkCopied) {
  ScreenHost host;
  bool done = false;
  host.run(copyText(host.context(), "https://plannora.app/i/42"), done);
  host.tester.pump();
  EXPECT_TRUE(done);
  EXPECT_EQ(host.clipboard->writes(), std::vector<std::string>{"https://plannora.app/i/42"});
  EXPECT_TRUE(host.tester.any(ui::find::text("Link copied")));
  // copyText passes no options, so the default duration of 2 seconds applies.
  host.tester.pump(2s);
  EXPECT_FALSE(host.tester.any(ui::find::text("Link copied")));
}

TEST(CopyText, CopiesWithoutAToastWhenTheScreenIsGone) {
  ScreenHost host;
  bool done = false;
  // The order matters: the task is created while the screen is mounted but not yet run. The next
  // line replaces the whole tree, and only then does the task start, so it finds its screen gone.
  auto task = copyText(host.context(), "code 1234");
  host.tester.pumpWidget(ui::Navigator{.pages = {ui::Page{.key = "other", .child = ui::Text{.data = "other"}}}});
  host.run(std::move(task), done);
  host.tester.pump();
  EXPECT_TRUE(done);
  // The text is still copied, because the clipboard was fetched during the call and does not
  // depend on the screen.
  EXPECT_EQ(host.clipboard->writes(), std::vector<std::string>{"code 1234"});
  EXPECT_FALSE(host.tester.any(ui::find::byType<ui::ToastView>()));
}

}  // namespace
}  // namespace custom_toast_test
}  // namespace plannora
