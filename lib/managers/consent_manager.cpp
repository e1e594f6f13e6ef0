#include "lib/managers/consent_manager.h"

namespace plannora {

Task<bool> StoredConsentManager::canCollectAnalytics() { co_return preferences_->getConsentGdprGiven(); }

}  // namespace plannora
