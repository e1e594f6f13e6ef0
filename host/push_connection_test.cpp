/*
 * Checks the parsing of "/push/messages" answers on literal JSON, with no connection or HTTP
 * client involved.
 */
#include "host/push_connection.h"

#include <gtest/gtest.h>

namespace plannora::host {
namespace push_connection_test {
namespace {

TEST(PushConnection, ReadsTheWaitingMessagesAndLeavesOutWhatIsMalformed) {
  const auto messages = parsePushMessages(
      R"({"data":[{"message_id":"push-1","title":"Maths","body":"Room M4","data":{"id":"42","n":7}},)"
      R"({"message_id":"push-2","data":{}},{"title":"no id"},"text",{"message_id":3}]})");
  // Of the five entries, the one without an id, the bare string and the one with a numeric id are
  // dropped.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], (PushMessage{.messageId = "push-1", .title = "Maths", .body = "Room M4",
                                      .data = {{"id", "42"}}}))
      << "a value that is not text is left out of the data";
  EXPECT_EQ(messages[1], (PushMessage{.messageId = "push-2"})) << "a data-only message has no title or body";
  // These fail at different points: no JSON at all, not an object, no "data", "data" that is not
  // an array, and broken syntax.
  for (const char* body : {"", "[]", "{}", R"({"data":{}})", "{not json"}) {
    SCOPED_TRACE(body);
    EXPECT_TRUE(parsePushMessages(body).empty());
  }
}

}  // namespace
}  // namespace push_connection_test
}  // namespace plannora::host
