#pragma once
// Reading a backend answer into what a data source hands on. Every outcome is a Result, never
// an exception, so a repository passes a data source's answer on as it is:
//  - the call's own failure comes back unchanged;
//  - an answer without a body (none at all, or JSON null) is ServerFailure "Something went wrong";
//  - a body that does not read (a record's reader throws JsonTypeError, or any other
//    std::exception) is ServerFailure with the reader's text.
//
//   co_return readAnswer<ActivitiesModel>(response);          // ActivitiesModel::fromJson(body)
//   co_return readAnswer(response, [](const boost::json::value& body) { return count(body); });
//   co_return answered(response);                             // true once an answer with a body came
//   co_return readJson([&] { return ScheduleItem::fromJson(entry); });  // a body checked already
//   CO_TRY_ASSIGN(const boost::json::value* body, answerBody(response));  // reading it is the caller's
//
// Threading: free functions on values the caller owns.
#include <exception>
#include <expected>
#include <type_traits>
#include <utility>

#include <boost/json/value.hpp>

#include "lib/model/core/failure.h"
#include "lib/network/api_response.h"

namespace plannora {

// The failure of an answer that carries nothing to read.
inline Failure emptyAnswer() { return ServerFailure("Something went wrong"); }

// The answer's body: the call's own failure, or emptyAnswer() when the answer carries none. For
// callers that read the body their own way (what a body that does not read means is theirs).
inline Result<const boost::json::value*> answerBody(const ApiResponse& response) {
  if (!response.data || response.data->is_null()) return std::unexpected(emptyAnswer());
  return &*response.data;
}
inline Result<const boost::json::value*> answerBody(const Result<ApiResponse>& response) {
  if (!response) return std::unexpected(response.error());
  return answerBody(*response);
}

// Runs `read`; whatever it throws becomes ServerFailure with its text.
template <class Read, class T = std::invoke_result_t<Read>>
Result<T> readJson(Read&& read) {
  try {
    return std::forward<Read>(read)();
  } catch (const std::exception& error) {
    return std::unexpected(Failure(ServerFailure(error.what())));
  }
}

// The answer's body read with `read`; see above for the failures.
template <class Read, class T = std::invoke_result_t<Read, const boost::json::value&>>
Result<T> readAnswer(const Result<ApiResponse>& response, Read&& read) {
  const Result<const boost::json::value*> body = answerBody(response);
  if (!body) return std::unexpected(body.error());
  return readJson([&] { return std::forward<Read>(read)(**body); });
}

// The answer's whole body read as the record T (T::fromJson).
template <class T>
Result<T> readAnswer(const Result<ApiResponse>& response) {
  return readAnswer(response, [](const boost::json::value& body) { return T::fromJson(body); });
}

// For calls whose answer carries nothing to read: true once an answer with a body came.
inline Result<bool> answered(const Result<ApiResponse>& response) {
  const Result<const boost::json::value*> body = answerBody(response);
  if (!body) return std::unexpected(body.error());
  return true;
}

}  // namespace plannora
