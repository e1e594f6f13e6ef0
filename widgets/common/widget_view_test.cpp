/*
 * Builds small view trees and reads them back through renderHtml, texts, outline and attribute, so
 * that layout code can be checked without a browser. Further tests cover how ids are encoded in
 * web links and when a background intent runs its worker. The tests share no state, and the timed
 * ones pass in their own "now".
 */
#include "widgets/common/widget_view.h"

#include <gtest/gtest.h>

#include "widgets/common/widget_url.h"

namespace plannora::widgets {
namespace widget_view_test {
namespace {

TEST(WidgetView, RendersEscapedHtmlWithRoles) {
  const View v = widgetRoot({.kind = "K", .family = WidgetFamily::medium, .background = "#FFFFFF", .url = "u?a=1&b=2"},
                            vstack(HAlign::leading, 4, {text({.text = "<b>Tom & \"Jerry\"</b>"}), spacer()}));
  const std::string html = renderHtml(v);
  // In text content the ampersand and angle brackets are escaped while the double quotes stay as
  // they are.
  EXPECT_NE(html.find("&lt;b&gt;Tom &amp; \"Jerry\"&lt;/b&gt;"), std::string::npos) << html;
  EXPECT_NE(html.find("data-url=\"u?a=1&amp;b=2\""), std::string::npos) << html;
  EXPECT_NE(html.find("width:364px"), std::string::npos) << html;
  EXPECT_EQ(html.find("<b>"), std::string::npos);
}

TEST(WidgetView, TextsAndOutline) {
  const View v = vstack(HAlign::leading, 0, {
      text({.text = "TODAY"}),
      link("https://x/#/?type=a", richText({{.text = "2 more"}, {.text = " · "}, {.text = "1 overdue"}})),
      intentButton(BackgroundIntent(std::string("plnr://widget/complete-task?id=7"), std::string(kAppGroupId)),
                   circle("#000", 22)),
  });
  // The three runs come back as one string, and the button adds nothing because its circle holds
  // no text.
  EXPECT_EQ(texts(v), (std::vector<std::string>{"TODAY", "2 more · 1 overdue"}));
  EXPECT_EQ(outline(v), "TODAY\nlink https://x/#/?type=a\n  2 more · 1 overdue\nbutton plnr://widget/complete-task?id=7\n");
}

TEST(WidgetView, CountdownAndProgressCarryTheirInterval) {
  const DateTime start = DateTime::utc(2025, 3, 10, 9), end = start.add(std::chrono::minutes(90));
  const View c = countdown(start, end, start.add(std::chrono::minutes(30)), {}, 52);
  // 90 minutes less the 30 elapsed leaves 60, shown as 60:00 because there is no hours field to
  // carry into.
  EXPECT_EQ(c.text, "60:00");
  EXPECT_EQ(attribute(c, "data-end-ms"), std::to_string(end.millisecondsSinceEpoch()));
  const View up = timerProgress(start, end, start.add(std::chrono::minutes(30)), false, {}, {});
  // 30 of 90 minutes have passed, so the filling bar stands at 0.333 and the emptying one below at
  // 1 - 0.333 = 0.667.
  EXPECT_EQ(attribute(up, "data-value"), "0.333");
  const View down = timerProgress(start, end, start.add(std::chrono::minutes(30)), true, {}, {});
  EXPECT_EQ(attribute(down, "data-value"), "0.667");
}

TEST(WidgetView, LinksPercentEncodeIds) {
  EXPECT_EQ(webAppLink("today_schedule"), "https://plannora.app/#/?type=today_schedule");
  // An unescaped & or # would end the id early, so both are encoded along with the space and the
  // equals sign.
  EXPECT_EQ(webAppLink("current_class_detail", std::string("id 7&x=1#f")),
            "https://plannora.app/#/?type=current_class_detail&id=id%207%26x%3D1%23f");
}

TEST(WidgetView, IntentWithoutAppGroupEndsQuietly) {
  int runs = 0;
  const auto worker = [&](const std::optional<std::string>&, const std::string&) { ++runs; };
  // Only the app group decides here: the intent without one returns false and leaves the worker
  // alone, while the one lacking just a URL still runs it, hence one run in total.
  EXPECT_FALSE(BackgroundIntent().perform(worker));
  EXPECT_TRUE(BackgroundIntent(std::nullopt, std::string(kAppGroupId)).perform(worker));
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace widget_view_test
}  // namespace plannora::widgets
