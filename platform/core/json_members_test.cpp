/*
 * Checks that MemberTable puts members into the right slots in one pass, and that the readers
 * taking a Field agree with those taking an object and a key, in results and in error text.
 */
#include "platform/core/json_members.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/json.h"

namespace plannora {
namespace json_members_test {
namespace {

namespace bj = boost::json;

// Every member of an object lands in its slot, whatever the member order; missing keys, null
// values and members nobody asked for leave the slots empty.
TEST(JsonMembers, OnePassFindsEachAskedKey) {
  // The empty string is a key like the others here; its hash is a fixed 0, as it has no characters
  // to sample.
  static const json::MemberTable table({"id", "title", "due", "done", "tags", "owner", "", "note"});
  // "titles" and "i" lengthen and shorten asked keys, so a look-up that compared only part of a
  // key would fill the wrong slot.
  const bj::value value = json::decode(
      R"({"owner":{"id":7},"extra":1,"title":"Essay","":"blank","done":true,"note":null,"id":"e-1",)"
      R"("tags":["a"],"titles":"not this one","i":"nor this"})");
  const auto f = table.read(value.get_object());
  ASSERT_EQ(f.size(), 8u);
  EXPECT_EQ(json::optString(f[0]), "e-1");
  EXPECT_EQ(json::optString(f[1]), "Essay");
  EXPECT_EQ(f[2].value, nullptr) << "missing";
  EXPECT_EQ(json::optBool(f[3]), true);
  ASSERT_NE(json::optList(f[4]), nullptr);
  ASSERT_NE(json::optObject(f[5]), nullptr);
  EXPECT_EQ(json::optString(f[6]), "blank");
  EXPECT_EQ(f[7].value, nullptr) << "null reads as missing";
  // The key is set even where no value was found.
  EXPECT_EQ(f[2].key, "due");
}

// Many keys that share lengths and letters still land apart.
TEST(JsonMembers, KeysAlikeStayApart) {
  // Some of these keys do collide: "a1" and "aa" both start at slot 77 of 128, so "aa", added
  // later, moves on to 78. Finding both exercises the probing as well as the hash.
  static const json::MemberTable table({"a1", "a2", "a3", "b1", "b2", "b3", "ab", "ba", "aa", "bb", "abc", "acb",
                                        "bac", "bca", "cab", "cba", "start_time", "end_time", "start_tim", "x"});
  bj::object obj;
  for (std::string_view key : {"a1", "a2", "a3", "b1", "b2", "b3", "ab", "ba", "aa", "bb", "abc", "acb", "bac", "bca",
                               "cab", "cba", "start_time", "end_time", "start_tim", "x"})
    obj[key] = std::string(key) + "!";
  const auto f = table.read(obj);
  for (const json::Field& field : f) {
    ASSERT_NE(field.value, nullptr) << field.key;
    EXPECT_EQ(json::optString(field), std::string(field.key) + "!");
  }
}

// The readers over a slot answer and fail exactly as the readers over (object, key) do.
TEST(JsonMembers, ReadersMatchTheObjectReaders) {
  // The first five members hold the wrong kind for the reader used on them; "none" is null and
  // "missing" does not occur, which covers the defaults.
  static const json::MemberTable table({"title", "count", "done", "tags", "owner", "none", "missing"});
  const bj::value value = json::decode(
      R"({"title":3,"count":"three","done":"yes","tags":{"a":1},"owner":[1],"none":null})");
  const bj::object& obj = value.get_object();
  const auto f = table.read(obj);
  // Turns a read into its error text so that two reads can be compared. Exceptions of other types
  // pass through and fail the test.
  auto message = [](auto read) {
    try {
      read();
    } catch (const JsonTypeError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { json::optString(f[0]); }), message([&] { json::optString(obj, "title"); }));
  // Equal messages alone would also pass if neither reader threw.
  EXPECT_NE(message([&] { json::optString(f[0]); }), "no error");
  EXPECT_EQ(message([&] { json::optInt(f[1]); }), message([&] { json::optInt(obj, "count"); }));
  EXPECT_EQ(message([&] { json::optBool(f[2]); }), message([&] { json::optBool(obj, "done"); }));
  EXPECT_EQ(message([&] { json::optList(f[3]); }), message([&] { json::optList(obj, "tags"); }));
  EXPECT_EQ(message([&] { json::optObject(f[4]); }), message([&] { json::optObject(obj, "owner"); }));
  // Null and missing must both lead to the default, through either form.
  EXPECT_EQ(json::optString(f[5], "fallback"), json::optString(obj, "none", "fallback"));
  EXPECT_EQ(json::optBool(f[6], true), json::optBool(obj, "missing", true));
  EXPECT_EQ(json::optInt(f[6]), std::nullopt);
}

}  // namespace
}  // namespace json_members_test
}  // namespace plannora
