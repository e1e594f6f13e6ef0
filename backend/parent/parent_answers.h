#pragma once
// A parent's day and today page are asked for again and again (each return to the portal, by
// every parent), and between writes they read the same, except that what runs "now" moves on
// with the clock. The whole answer is kept in an AnswerCache until the next write, and only
// for the moments it holds for: from when it was computed until the first entry it read
// starts or ends, or the day turns. Within that span a repeated read costs no query at all;
// the key names the caller, the zone and the whole query, so nobody is served another's answer.
// Threading: the functions run inside the caller's request; the cache takes its own lock.
#include "backend/http/answer_cache.h"
#include "backend/http/request_context.h"
#include "backend/schedule/local_date_time.h"
#include "backend/store/database.h"

#include <boost/json.hpp>
#include <httplib.h>

#include <cstdint>
#include <functional>

namespace plannora {

struct ParentAnswer {
  boost::json::value data;
  std::int64_t until;  // the first moment (momentOf) at which the answer may read differently
};

// A wall time as one number of milliseconds, in order.
std::int64_t momentOf(const LocalDateTime& t);

// The first moment after `now` at which an answer computed at `now` from `items` (entries with
// "start_time" and "end_time") may change: an entry starting (and, a millisecond on, having
// started) or ending, else the next midnight.
std::int64_t nextChangeAfter(const boost::json::array& items, const LocalDateTime& now);

// The answer from `cache` when nothing was written since and the caller's clock lies within
// its span; else compute()'s, kept for the next request.
Reply cachedParentAnswer(AnswerCache& cache, Database& db, const httplib::Request& req, const RequestContext& ctx,
                         const std::function<ParentAnswer()>& compute);

}  // namespace plannora
