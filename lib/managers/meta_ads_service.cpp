/*
 * Both public calls await allowed() first and answer false without touching the channel when it
 * refuses.
 */
#include "lib/managers/meta_ads_service.h"

namespace plannora {

std::string roleName(UserTypes type) { return type == UserTypes::parent ? "parent" : "student"; }

Task<bool> MetaAdsService::allowed() {
  // Checked first, so without a channel mayCollect_ is never asked; an empty mayCollect_ counts as
  // permission.
  if (!channel_) co_return false;
  if (!mayCollect_) co_return true;
  co_return co_await mayCollect_();
}

Task<bool> MetaAdsService::activate() {
  if (!co_await allowed()) co_return false;
  co_return co_await channel_->activate();
}

Task<bool> MetaAdsService::logCompleteRegistration(MetaAdsRegistrationParams params) {
  if (!co_await allowed()) co_return false;
  co_return co_await channel_->logCompleteRegistration(std::move(params.method), roleName(params.userType));
}

}  // namespace plannora
