#pragma once
// The product's web pages the parent screens link to (terms, privacy, home).
namespace plannora {

inline constexpr const char* kParentTermsUrl = "https://plannora.app/terms";
inline constexpr const char* kParentPrivacyUrl = "https://plannora.app/privacy";
inline constexpr const char* kParentHomeUrl = "https://plannora.app";

}  // namespace plannora
