/*
 * Checks how members are read from a decoded object, how values are printed and encoded, and how
 * ObjectWriter builds objects under each key policy. The tests of the readers share the document
 * from sample(), so changing a member there can affect several of them; the other tests make their
 * own values. A theme throughout is that 3 and 3.0 are different kinds, from decoding through
 * reading to output. Error texts of the readers are compared in full, so rewording one breaks a
 * test.
 */
#include "platform/core/json.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace json_test {
namespace {

namespace bj = boost::json;

// Decoded once, on first use, and kept for the rest of the run, so the returned reference stays
// valid. The members are chosen for their kinds: "whole" is a double without a fraction, and "big"
// is the largest uint64, beyond int64.
const bj::object& sample() {
  static const bj::value value = json::decode(
      R"({"title":"Essay","count":3,"ratio":3.5,"whole":3.0,"done":true,"none":null,)"
      R"("tags":["a","b"],"owner":{"id":7},"due":"2025-03-10T09:00:00Z","badDue":"soon","big":18446744073709551615})");
  return value.get_object();
}

TEST(Json, ReadersReturnValuesOfTheRightKind) {
  const auto& obj = sample();
  EXPECT_EQ(json::optString(obj, "title"), "Essay");
  EXPECT_EQ(json::optInt(obj, "count"), 3);
  EXPECT_EQ(json::optDouble(obj, "ratio"), 3.5);
  EXPECT_EQ(json::optDouble(obj, "whole"), 3.0);
  // optNum accepts both kinds and gives a double, so the int 3 reads as 3.0, where optDouble would
  // throw.
  EXPECT_EQ(json::optNum(obj, "count"), 3.0);
  EXPECT_EQ(json::optNum(obj, "ratio"), 3.5);
  EXPECT_EQ(json::optBool(obj, "done"), true);
  ASSERT_NE(json::optList(obj, "tags"), nullptr);
  EXPECT_EQ(json::optList(obj, "tags")->size(), 2u);
  ASSERT_NE(json::optObject(obj, "owner"), nullptr);
  EXPECT_EQ(json::optInt(*json::optObject(obj, "owner"), "id"), 7);
  EXPECT_EQ(json::optDateTime(obj, "due"), DateTime::utc(2025, 3, 10, 9));
  // A string that is no date reads as missing; only a value of another kind, such as the bool
  // "done", throws.
  EXPECT_EQ(json::optDateTime(obj, "badDue"), std::nullopt);
}

TEST(Json, MissingAndNullGiveTheDefault) {
  const auto& obj = sample();
  // "none" is present with a null value and "absent" is not in the document; both must read alike.
  for (const char* key : {"none", "absent"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(json::optString(obj, key), std::nullopt);
    EXPECT_EQ(json::optString(obj, key, "def"), "def");
    EXPECT_EQ(json::optInt(obj, key, 9), 9);
    EXPECT_EQ(json::optDouble(obj, key, 1.5), 1.5);
    EXPECT_EQ(json::optNum(obj, key), std::nullopt);
    EXPECT_EQ(json::optBool(obj, key, true), true);
    // Lists and objects come back as pointers, so nullptr stands for missing and no default is
    // passed.
    EXPECT_EQ(json::optList(obj, key), nullptr);
    EXPECT_EQ(json::optObject(obj, key), nullptr);
    EXPECT_EQ(json::optDateTime(obj, key), std::nullopt);
  }
}

TEST(Json, WrongKindThrowsNamingKeyAndKinds) {
  const auto& obj = sample();
  struct Case {
    const char* note;
    std::function<void()> read;
    const char* message;
  };
  // Kinds are not converted: 3.0 is refused as an int and 3 as a double. "big" is of the right
  // kind but does not fit, so its message speaks of range. The last row reads a bare value, so its
  // message has no key.
  const Case cases[] = {
      {"int is not a string", [&] { json::optString(obj, "count"); }, R"(JSON key "count": expected string, found int)"},
      {"double is not an int", [&] { json::optInt(obj, "whole"); }, R"(JSON key "whole": expected int, found double)"},
      {"int is not a double", [&] { json::optDouble(obj, "count"); }, R"(JSON key "count": expected double, found int)"},
      {"string is not a number", [&] { json::optNum(obj, "title"); }, R"(JSON key "title": expected number, found string)"},
      {"string is not a bool", [&] { json::optBool(obj, "title", false); }, R"(JSON key "title": expected bool, found string)"},
      {"object is not a list", [&] { json::optList(obj, "owner"); }, R"(JSON key "owner": expected list, found object)"},
      {"list is not an object", [&] { json::optObject(obj, "tags"); }, R"(JSON key "tags": expected object, found list)"},
      {"bool is not a date", [&] { json::optDateTime(obj, "done"); }, R"(JSON key "done": expected string, found bool)"},
      {"int beyond int64", [&] { json::optInt(obj, "big"); }, R"(JSON key "big": int 18446744073709551615 out of range)"},
      {"list is not an object value", [&] { json::asObject(bj::array{1}); }, "JSON value: expected object, found list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    try {
      c.read();
      // Without this, a reader that returned normally would pass the case unnoticed.
      ADD_FAILURE() << "no JsonTypeError";
    } catch (const JsonTypeError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// The text form is for display and cannot be parsed back: strings lose their quotes, even inside
// lists and objects. Doubles keep a mark of their kind, so 3.0 stays "3.0", and 1e21 is the first
// power of ten printed with an exponent.
TEST(Json, TextForm) {
  struct Case {
    const char* json;
    const char* text;
  };
  const Case cases[] = {
      {R"("plain text")", "plain text"},
      {"3", "3"},
      {"-42", "-42"},
      {"3.5", "3.5"},
      {"3.0", "3.0"},
      {"-0.0", "-0.0"},
      {"0.1", "0.1"},
      {"1e21", "1e+21"},
      {"1.5e-7", "1.5e-7"},
      {"123456789012.5", "123456789012.5"},
      {"true", "true"},
      {"null", "null"},
      {R"([1, "a", 2.0, null])", "[1, a, 2.0, null]"},
      {R"({"k": "v", "n": {"x": [true]}})", "{k: v, n: {x: [true]}}"},
      {"[]", "[]"},
      {"{}", "{}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(json::textForm(json::decode(c.json)), c.text);
  }
}

TEST(Json, EncodeIsCompactAndKeepsNumberKinds) {
  const char* text = R"({"b":1,"a":[1.0,2.5,"x\"y\n\u0001é"],"c":{"d":null,"e":false}})";
  // Member order is kept, and "é" goes out as it is, while the control character is escaped again.
  EXPECT_EQ(json::encode(json::decode(text)), R"({"b":1,"a":[1.0,2.5,"x\"y\n\u0001é"],"c":{"d":null,"e":false}})");
  // JSON has no NaN, so encode throws, where textForm would print "NaN".
  EXPECT_THROW(json::encode(bj::value(std::nan(""))), std::invalid_argument);
  EXPECT_THROW(json::decode("{\"a\":"), std::invalid_argument);
}

TEST(Json, DecodedValuesOutliveTheirSourceAndStayUsable) {
  // Parts of a decoded document kept after the document (and its text) are gone, copied into
  // values of the default memory, and changed.
  bj::value kept;
  bj::array list;
  {
    std::string text = R"({"schedules":[{"id":"a-long-identifier-well-past-any-small-string","n":1}],"s":"x"})";
    bj::value doc = json::decode(text);
    kept = doc.at("schedules").at(0);
    list = doc.at("schedules").as_array();
    // Overwrites the source with spaces, so a string still pointing into it would show up as
    // changed below.
    text.assign(text.size(), ' ');
  }
  EXPECT_EQ(json::encode(kept), R"({"id":"a-long-identifier-well-past-any-small-string","n":1})");
  // Adding a member makes the copy allocate after its document is gone, which fails if it still
  // depends on that document's memory.
  kept.as_object()["extra"] = bj::array{1, 2, "three"};
  EXPECT_EQ(kept.at("extra").as_array().size(), 3u);
  bj::value plain = bj::parse(R"({"id":"a-long-identifier-well-past-any-small-string","n":1})");
  EXPECT_EQ(list.at(0), plain) << "equal to the same text parsed the ordinary way";
}

TEST(Json, EachDecodeStandsAlone) {
  // Bad text of every kind is refused, and neither it nor an earlier document affects the next.
  const bj::value first = json::decode(R"({"a":"a-long-string-that-does-not-fit-inline","n":[1,2]})");
  for (const char* bad : {"{\"a\":", "{} x", "[1,]", "", "{\"a\" 1}"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(json::decode(bad), std::invalid_argument);
  }
  const bj::value second = json::decode(R"([true, {"b": null}])");
  EXPECT_EQ(json::encode(second), R"([true,{"b":null}])");
  // Encoded only after five failed decodes and a good one, so memory reused between decodes would
  // show as damage here.
  EXPECT_EQ(json::encode(first), R"({"a":"a-long-string-that-does-not-fit-inline","n":[1,2]})");
  EXPECT_EQ(json::encode(json::decode(" 7 ")), "7");
}

TEST(Json, WriterPolicies) {
  // Puts the same twelve members under each policy, so the rows below differ by policy alone.
  const auto write = [](json::KeyPolicy policy) {
    json::ObjectWriter w(policy);
    w.put("title", "Essay")
        .put("empty", "")
        .put("note", std::optional<std::string>{})
        .put("count", 0)
        .put("maybeCount", std::optional<int>{})
        .put("ratio", 2.0)
        .put("done", false)
        .put("tags", bj::array{})
        .put("meta", bj::object{})
        .put("raw", bj::value(nullptr))
        .put("due", std::nullopt)
        .put("id", std::optional<std::int64_t>{12});
    return json::encode(w.take());
  };
  struct Case {
    json::KeyPolicy policy;
    const char* note;
    const char* encoded;
  };
  // Zero and false count as values and are written under every policy. OmitEmpty drops "", [] and
  // {} besides what is absent; OmitAbsent keeps those three but still drops the explicit null of
  // "raw"; NullWhenAbsent writes all twelve keys.
  const Case cases[] = {
      {json::KeyPolicy::OmitEmpty, "leave out empty or absent",
       R"({"title":"Essay","count":0,"ratio":2.0,"done":false,"id":12})"},
      {json::KeyPolicy::OmitAbsent, "fixed keys always written",
       R"({"title":"Essay","empty":"","count":0,"ratio":2.0,"done":false,"tags":[],"meta":{},"id":12})"},
      {json::KeyPolicy::NullWhenAbsent, "every key, null when missing",
       R"({"title":"Essay","empty":"","note":null,"count":0,"maybeCount":null,"ratio":2.0,"done":false,"tags":[],"meta":{},"raw":null,"due":null,"id":12})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(write(c.policy), c.encoded);
  }
}

TEST(Json, WriterKeepsPutOrderAndLastValueForARepeatedKey) {
  json::ObjectWriter w(json::KeyPolicy::OmitAbsent);
  // The second put of "a" changes the value to 3 but leaves the key in its first place, between
  // "z" and "m".
  w.put("z", 1).put("a", 2).put("m", std::string("x")).put("a", 3);
  EXPECT_EQ(json::encode(w.take()), R"({"z":1,"a":3,"m":"x"})");
}

}  // namespace
}  // namespace json_test
}  // namespace plannora
