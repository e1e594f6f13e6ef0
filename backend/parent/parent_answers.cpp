/*
 * Turns a parent's read into a cache lookup and, on a miss, into a computed answer stored with its
 * expiry. Caller, zone, path and query form the key, while the database generation and the
 * caller's wall time decide whether a stored text still holds. The compute callback returns the
 * data together with the moment it runs out, normally found with nextChangeAfter. Moments are
 * plain millisecond numbers on both sides, so the callback's limit must come from momentOf too.
 */
#include "backend/parent/parent_answers.h"

#include "backend/http/envelope.h"
#include "backend/parent/parent_entries.h"

#include <algorithm>

namespace plannora {

namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;

// Each part with its length first, so no query can be spelled to read as another.
void appendKeyPart(std::string& key, const std::string& part) {
  // "ab" is written as "2:ab"; bare joining would make "a","bc" and "ab","c" the same key.
  key += std::to_string(part.size());
  key += ':';
  key += part;
}

std::string answerKey(const httplib::Request& req, const RequestContext& ctx) {
  std::string key;
  appendKeyPart(key, ctx.userId);
  appendKeyPart(key, ctx.timeZone);
  appendKeyPart(key, req.path);
  // The parameters are a multimap, so a repeated "child_id" adds every one of its values.
  for (const auto& [name, value] : req.params) {
    appendKeyPart(key, name);
    appendKeyPart(key, value);
  }
  return key;
}

}  // namespace

std::int64_t momentOf(const LocalDateTime& t) {
  // Widened before multiplying: some 20,000 days times 86,400,000 is about 1.7 trillion, far
  // beyond 32 bits.
  return static_cast<std::int64_t>(t.date.time_since_epoch().count()) * kMillisPerDay + t.millisOfDay;
}

std::int64_t nextChangeAfter(const boost::json::array& items, const LocalDateTime& now) {
  const std::int64_t at = momentOf(now);
  // Midnight caps the span even when there are no items or none of their times parse.
  std::int64_t next = momentOf(now.startOfDay().addDays(1));
  const auto consider = [&](std::int64_t moment) {
    if (moment > at) next = std::min(next, moment);
  };
  for (const auto& v : items) {
    const boost::json::object& item = v.as_object();
    if (auto start = parseLocalDateTime(textAt(item, "start_time"), "UTC")) {
      consider(momentOf(*start));
      // At exactly 08:00:00.000 an 08:00 start is no longer ahead of now, so 08:00:00.001 becomes
      // the next bound.
      consider(momentOf(*start) + 1);
    }
    if (auto end = parseLocalDateTime(textAt(item, "end_time"), "UTC")) consider(momentOf(*end));
  }
  return next;
}

Reply cachedParentAnswer(AnswerCache& cache, Database& db, const httplib::Request& req, const RequestContext& ctx,
                         const std::function<ParentAnswer()>& compute) {
  // Read before compute(), so an answer overtaken by a write is stored under the older generation
  // and not the new one.
  const std::uint64_t generation = db.generation();
  const std::int64_t now = momentOf(ctx.localNow());
  const std::string key = answerKey(req, ctx);
  Reply reply;
  if (auto hit = cache.find(key, generation, now)) {
    reply.raw = std::pair{std::string(kJsonContentType), std::move(*hit)};
    return reply;
  }
  ParentAnswer answer = compute();
  std::string text = envelopeText(req.path, 200, "Success", std::move(answer.data));
  cache.store(key, generation, text, now, answer.until);
  reply.raw = std::pair{std::string(kJsonContentType), std::move(text)};
  return reply;
}

}  // namespace plannora
