/*
 * Each change walks down from the root along randomly picked members or elements and alters one
 * spot on the way. Every choice draws from a single generator, so a variant depends on the seed
 * and on all the calls made before it.
 */
#pragma once
// Test helper: Mutator makes malformed and wrongly typed variants of a valid JSON sample, with a
// fixed seed: kinds swapped, keys dropped, nulls, huge numbers, odd dates, long texts, unknown
// keys and deep nesting, one to three changes per variant.
//
//   Mutator mutator(7);
//   boost::json::value odd = mutator.mutate(sample);
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <boost/json.hpp>

namespace plannora::testing {

class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : rng_(seed) {}

  // The sample is taken by value, so the caller's copy stays intact. Changes are applied one after
  // another, so a later one can land inside what an earlier one inserted.
  boost::json::value mutate(boost::json::value v) {
    const int changes = 1 + pick(3);
    for (int i = 0; i < changes; ++i) mutateOnce(v, 0);
    return v;
  }

 private:
  // Gives 0 to n - 1. n must be at least 1, since the distribution needs its lower bound not to
  // exceed its upper. Standard libraries may map the same seed to different picks.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  boost::json::value randomScalar() {
    switch (pick(14)) {
      case 0: return nullptr;
      case 1: return true;
      case 2: return std::numeric_limits<std::int64_t>::max();
      case 3: return std::numeric_limits<std::int64_t>::min();
      case 4: return std::numeric_limits<std::uint64_t>::max();
      case 5: return 1e308;
      case 6: return -0.5;
      case 7: return "";
      case 8: return boost::json::string(5000, 'x');
      case 9: return "99999-12-31T23:59:59Z";
      case 10: return "2025-02-30T25:61:61";
      case 11: return "-271821-04-20T00:00:00Z";
      case 12: return "45";
      // Takes the one remaining pick, 13; a new case must also raise the 14 above.
      default: return 7;
    }
  }

  boost::json::value randomValue() {
    switch (pick(4)) {
      case 0: return boost::json::array{randomScalar(), randomScalar()};
      case 1: return boost::json::object{{"id", randomScalar()}, {"start_time", randomScalar()}};
      case 2: {
        boost::json::value deep = randomScalar();
        // Sixty wraps, of which the last kind adds two levels, so the nesting is 60 to 120 levels
        // deep.
        for (int i = 0; i < 60; ++i) {
          switch (pick(3)) {
            case 0: deep = boost::json::array{std::move(deep)}; break;
            case 1: deep = boost::json::object{{"userSchedule", std::move(deep)}}; break;
            default: deep = boost::json::object{{"academicTerm", boost::json::array{std::move(deep)}}}; break;
          }
        }
        return deep;
      }
      default: return randomScalar();
    }
  }

  void mutateOnce(boost::json::value& v, int depth) {
    // Gives up without changing anything, so a variant can have fewer changes than were drawn.
    if (depth > 12) return;
    // An empty object must not get here, as pick(0) has no valid range; it falls through and is
    // replaced whole.
    if (auto* obj = v.if_object(); obj && !obj->empty()) {
      auto it = obj->begin() + pick(static_cast<int>(obj->size()));
      switch (pick(6)) {
        // Erasing invalidates the iterator, so nothing may use it afterwards.
        case 0: obj->erase(it); return;
        case 1: it->value() = nullptr; return;
        case 2: it->value() = randomValue(); return;
        // Only five names exist, so a second insertion may overwrite the first.
        case 3: (*obj)[std::string("extra_") + std::to_string(pick(5))] = randomValue(); return;
        // Picks 4 and 5 both descend, a third of the cases.
        default: mutateOnce(it->value(), depth + 1); return;
      }
    }
    if (auto* arr = v.if_array(); arr && !arr->empty()) {
      auto& element = (*arr)[static_cast<std::size_t>(pick(static_cast<int>(arr->size())))];
      if (pick(3) == 0) {
        element = randomValue();
      } else {
        mutateOnce(element, depth + 1);
      }
      return;
    }
    // Reached by scalars and by empty objects and arrays.
    v = randomValue();
  }

  std::mt19937 rng_;
};

}  // namespace plannora::testing
