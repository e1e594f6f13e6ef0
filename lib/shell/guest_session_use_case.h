#pragma once
// The guest-session request: POST "/guest/session" with {"guestSessionId", "role"}; the answer's
// "data" carries the guest's "accessToken" and "refreshToken". Failures are the wrapper's (a
// 409 is ResourceAlreadyExists: the server knows the id already).
//
// Lifetime: owned by whoever registered it. Threading: the loop.
#include <memory>
#include <string>

#include <boost/json/object.hpp>

#include "lib/model/core/use_case.h"
#include "lib/network/dio_wrapper.h"

namespace plannora {

struct GuestSessionParams {
  std::string guestSessionId;
  std::string role;  // "USER" or "PARENT"
  boost::json::object toJson() const { return {{"guestSessionId", guestSessionId}, {"role", role}}; }
  bool operator==(const GuestSessionParams&) const = default;
};

struct GuestSessionResponseModel {
  std::string accessToken;
  std::string refreshToken;
  // Reads data.accessToken and data.refreshToken (absent: empty); a wrong kind throws JsonTypeError.
  static GuestSessionResponseModel fromJson(const boost::json::value& body);
  bool operator==(const GuestSessionResponseModel&) const = default;
};

class GuestSessionUseCase final : public IUseCase<GuestSessionResponseModel, GuestSessionParams> {
 public:
  explicit GuestSessionUseCase(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<GuestSessionResponseModel>> call(GuestSessionParams params) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

}  // namespace plannora
