// readStream: values reach the readers whole (texts that came in parts, containers kept whole,
// as the tree parser builds them), skipped values never reach them, nested readers open, end
// and close in order, and a malformed text fails exactly as json::decode fails.
#include "platform/core/json_stream.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/json.h"

namespace plannora::json {
namespace json_stream_test {
namespace {

// Notes every call; wants "keep" (a value), "open" (a nested reader) and nothing else.
class Recorder final : public StreamReader {
 public:
  // All nested readers write to the one log of the caller, so the order of calls across levels can
  // be checked; the log must outlive them.
  explicit Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

  int slotOf(std::string_view key) override {
    if (key == "keep") return 0;
    if (key == "open") return 1;
    return -1;
  }
  // A list gives slot 0 to each element; the root gives slot_ to the document itself.
  int nextElement() override { return name_ == "list" ? 0 : slot_; }
  std::unique_ptr<StreamReader> open(int slot, bool isObject) override {
    // Slot 1 gets a nested reader, and so does a container inside a list, whose slot is 0; any
    // other container is kept whole.
    if (slot != 1 && name_ != "list") return nullptr;
    log_.push_back(name_ + " opens " + (isObject ? "object" : "list"));
    return std::make_unique<Recorder>(log_, isObject ? "object" : "list");
  }
  std::optional<boost::json::value>& place(int) override { return value_; }
  void filled(int slot) override {
    log_.push_back(name_ + " " + std::to_string(slot) + " = " + encode(*value_));
    // The value lives in the read's arena, so the root has to drop it before readStream returns.
    value_.reset();
  }
  void close(int slot, StreamReader&) override { log_.push_back(name_ + " closes " + std::to_string(slot)); }
  void end() override { log_.push_back(name_ + " ends"); }

  int slot_ = 0;  // the root's slot for the document

 private:
  std::vector<std::string>& log_;
  std::string name_;
  std::optional<boost::json::value> value_;
};

std::vector<std::string> logOf(std::string_view text) {
  std::vector<std::string> log;
  Recorder root(log, "root");
  // Slot 1 makes open() give a container document a nested reader; with the default 0 it would be
  // kept whole.
  root.slot_ = 1;
  readStream(text, root);
  return log;
}

TEST(JsonStream, KeptValuesArriveWholeAndSkippedOnesNever) {
  // An escaped newline between two runs of 5000 letters: the parser hands such a string on in
  // parts, which must arrive as one value.
  const std::string longText = std::string(5000, 'a') + "\\n" + std::string(5000, 'b');
  const std::string text = R"({"skip":{"keep":[1,{"open":2}]},"keep":{"a":[1,2.5,-3,18446744073709551615,true,null,"\u00e9"],"b":{}},)"
                           R"("keep":"x)" + longText + R"(","open":{"keep":[],"open":[{"keep":1},7]},"k\u0065ep":{}})";
  // A child's "ends" comes before its parent's "closes". The number is the parent's slot: 0 for an
  // object in a list, 1 for a member "open".
  const std::vector<std::string> expected{
      "root opens object",
      R"(object 0 = {"a":[1,2.5,-3,18446744073709551615,true,null,"é"],"b":{}})",
      "object 0 = " + encode(boost::json::value("x" + std::string(5000, 'a') + "\n" + std::string(5000, 'b'))),
      "object opens object",
      "object 0 = []",
      "object opens list",
      "list opens object",
      "object 0 = 1",
      "object ends",
      "list closes 0",
      "list 0 = 7",
      "list ends",
      "object closes 1",
      "object ends",
      "object closes 1",
      "object 0 = {}",
      "object ends",
      "root closes 1",
  };
  EXPECT_EQ(logOf(text), expected);
}

TEST(JsonStream, AScalarDocumentGoesToTheRootsSlot) {
  EXPECT_EQ(logOf("  42 "), (std::vector<std::string>{"root 1 = 42"}));
  EXPECT_EQ(logOf(R"(["x"])"), (std::vector<std::string>{"root opens list", "list 0 = \"x\"", "list ends", "root closes 1"}));
}

TEST(JsonStream, MalformedTextFailsAsDecodeFails) {
  // The last text is well formed but nests 33 arrays, one more than Boost.JSON's default depth
  // limit of 32.
  const std::string cases[] = {
      "", "{", R"({"a":)", R"({"a":1,})", "[1,]", R"({"a":1} x)", "nul", R"("open)", R"({"a":"\q"})",
      std::string(33, '[') + std::string(33, ']'),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    std::string decodeError;
    try {
      (void)decode(text);
    } catch (const std::invalid_argument& e) {
      decodeError = e.what();
    }
    // Makes sure decode refused the text, as otherwise there would be no message to compare with.
    ASSERT_FALSE(decodeError.empty());
    std::vector<std::string> log;
    Recorder root(log, "root");
    try {
      readStream(text, root);
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), decodeError);
    }
  }
}

TEST(JsonStream, AReadersExceptionStopsTheReadAndIsPassedOn) {
  struct Throwing final : StreamReader {
    std::optional<boost::json::value> value;
    int calls = 0;
    std::optional<boost::json::value>& place(int) override { return value; }
    void filled(int) override {
      ++calls;
      throw std::runtime_error("no");
    }
  } root;
  EXPECT_THROW(readStream("1", root), std::runtime_error);
  // One call shows that the parser did not go on after the throw.
  EXPECT_EQ(root.calls, 1);
}

}  // namespace
}  // namespace json_stream_test
}  // namespace plannora::json
