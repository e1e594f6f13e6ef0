/*
 * Posts the guest-session parameters as JSON and reads the tokens out of the answer's envelope. A
 * failed request returns before any parsing.
 */
#include "lib/shell/guest_session_use_case.h"

#include "lib/model/core/json_fields.h"
#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/co_try.h"

namespace plannora {

GuestSessionResponseModel GuestSessionResponseModel::fromJson(const boost::json::value& body) {
  GuestSessionResponseModel model;
  const boost::json::object* envelope = body.if_object();
  // A body that is not an object, or has no "data" object, gives a model with both tokens empty
  // and does not throw.
  if (!envelope) return model;
  const boost::json::value* data = envelope->if_contains("data");
  if (!data || !data->is_object()) return model;
  model.accessToken = model::text(data->as_object(), "accessToken");
  model.refreshToken = model::text(data->as_object(), "refreshToken");
  return model;
}

Task<Result<GuestSessionResponseModel>> GuestSessionUseCase::call(GuestSessionParams params) {
  std::optional<boost::json::value> body = boost::json::value(params.toJson());
  APIModel endpoint = APIPaths::guestSession();
  // On failure this leaves the coroutine with the wrapper's error unchanged.
  CO_TRY_ASSIGN(ApiResponse answer, co_await wrapper_->onPost(std::move(endpoint), std::move(body)));
  co_return readJson([&answer] {
    // An answer without a body is read as JSON null, which takes the empty-model path in fromJson.
    return GuestSessionResponseModel::fromJson(answer.data.value_or(boost::json::value()));
  });
}

}  // namespace plannora
