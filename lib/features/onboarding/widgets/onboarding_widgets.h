#pragma once
// The building blocks the onboarding pages share:
//
//   OnboardingV2Scaffold       the full page: header row (app mark, "Plannora", "Skip" when the
//                              page gives a skip action), an optional role badge (emoji and
//                              label, both needed), then the body, on the theme's background
//   OnboardingStepHeader       back control, `total` progress segments (the first `step`
//                              filled), an optional "Skip" pill, and "Step {step} of {total}"
//   OnboardingTrustPill        "1M+ students", "187 countries", "Loved by students"
//   OnboardingOptionCard       a tappable card: mark, eyebrow, title, subtitle, busy indicator
//   OnboardingCalendarPreview  today's date and one timeline row per class under review that
//                              meets today (or the next day with classes, when today has
//                              none), under a dark layer of opacity `dim`
//   OnboardingCalendarSheetScaffold  a page's sheet laid over that preview
//   OnboardingPrimaryButton    the pages' call to action
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

// The onboarding's accent (buttons, filled progress, marks).
inline constexpr ui::Color kOnboardingAccent{0xFF0093F4};

struct OnboardingV2Scaffold {
  ui::Key key;
  std::function<void()> onSkip;  // none: no "Skip" in the header
  std::string roleEmoji;
  std::string roleLabel;
  bool scrollable = true;
  ui::Widget body;
  ui::Widget build(ui::BuildContext& context) const;
};

struct OnboardingStepHeader {
  ui::Key key;
  int step = 1;
  int total = 4;
  std::function<void()> onSkip;
  ui::Widget build(ui::BuildContext& context) const;
};

struct OnboardingTrustPill {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

struct OnboardingOptionCard {
  ui::Key key;
  std::function<void()> onTap;
  std::string mark;
  std::string eyebrow;
  std::string title;
  std::string subtitle;
  bool busy = false;
  bool highlighted = false;
  ui::Widget build(ui::BuildContext& context) const;
};

struct OnboardingPrimaryButton {
  ui::Key key;
  std::function<void()> onPressed;
  std::string text;
  bool isLoading = false;
  bool outlined = false;
  std::string iconAsset;
  ui::Widget build(ui::BuildContext& context) const;
};

struct OnboardingCalendarPreview {
  ui::Key key;
  double dim = 0.4;
  ui::Widget build(ui::BuildContext& context) const;
};

struct OnboardingCalendarSheetScaffold {
  ui::Key key;
  double dim = 0.4;
  ui::Widget sheet;
  ui::Widget build(ui::BuildContext& context) const;
};

// A page title and subtitle, centred or left-aligned.
ui::Widget onboardingTitle(ui::BuildContext& context, const std::string& title, const std::string& subtitle,
                           bool centred = false);

}  // namespace plannora
