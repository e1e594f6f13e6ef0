#pragma once
// AnswerCache: whole answers of a read route (the envelope's text), kept until the database's
// next write. A read that many clients repeat between writes (the dashboard of the day) is
// then answered without running its queries again; any write, by anyone, retires every
// answer, so nothing stale is ever served.
//
// Protocol: take the generation before the first read, compute, store under that generation;
// find() answers only while the database is still at it. An answer that also depends on the
// time of day (what runs now) is stored with the moments it holds for, [from, until), and
// found only by a request whose moment lies within them.
// Lifetime: owned by the route group that uses it. Threading: any thread (one mutex).
// Example:
//   const auto generation = db.generation();
//   if (auto hit = cache.find(key, generation)) return *hit;
//   std::string answer = compute();
//   cache.store(key, generation, answer);
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace plannora {

class AnswerCache {
 public:
  // At most `capacity` answers of at most `maxBytes` together (keys and texts), however many
  // different queries the callers make up.
  explicit AnswerCache(std::size_t capacity, std::size_t maxBytes = 32 * 1024 * 1024)
      : capacity_(capacity), maxBytes_(maxBytes) {}

  std::optional<std::string> find(const std::string& key, std::uint64_t generation, std::int64_t moment = 0) {
    std::lock_guard lock(mutex_);
    auto it = answers_.find(key);
    if (it == answers_.end() || it->second.generation != generation) return std::nullopt;
    if (moment < it->second.from || moment >= it->second.until) return std::nullopt;
    return it->second.text;
  }

  void store(const std::string& key, std::uint64_t generation, std::string text,
             std::int64_t from = std::numeric_limits<std::int64_t>::min(),
             std::int64_t until = std::numeric_limits<std::int64_t>::max()) {
    std::lock_guard lock(mutex_);
    const std::size_t size = key.size() + text.size();
    if (size > maxBytes_) return;
    if (auto it = answers_.find(key); it != answers_.end()) {
      bytes_ -= it->first.size() + it->second.text.size();
      answers_.erase(it);
    }
    // Answers of older generations can never be served again; past the capacity they all go.
    const auto full = [&] { return answers_.size() >= capacity_ || bytes_ + size > maxBytes_; };
    if (full())
      std::erase_if(answers_, [&](const auto& a) {
        if (a.second.generation == generation) return false;
        bytes_ -= a.first.size() + a.second.text.size();
        return true;
      });
    if (full()) {
      answers_.clear();
      bytes_ = 0;
    }
    answers_.emplace(key, Answer{generation, from, until, std::move(text)});
    bytes_ += size;
  }

 private:
  struct Answer {
    std::uint64_t generation;
    std::int64_t from, until;
    std::string text;
  };
  const std::size_t capacity_, maxBytes_;
  std::mutex mutex_;
  std::size_t bytes_ = 0;
  std::unordered_map<std::string, Answer> answers_;
};

}  // namespace plannora
