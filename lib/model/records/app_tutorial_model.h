#pragma once
// The first-run tour and onboarding content: the last completed tour step, the general
// screen's tour texts, the day-rotation tip, and the onboarding slides from remote
// configuration.
//
// Lifetime: plain values. Threading: any.
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/enums/pomodoro_mode.h"

namespace plannora {

struct AppTutorialLastActionModel {
  AppTutorialLastActionEnum step = AppTutorialLastActionEnum::none;

  // {"app_tutorial_step": wire string}.
  static AppTutorialLastActionModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const AppTutorialLastActionModel&) const = default;
};

struct AppTutorialModel {
  std::string title;
  std::string description;
  AppTutorialSectionEnum section = AppTutorialSectionEnum::none;
  bool operator==(const AppTutorialModel&) const = default;
};

// The tour of the general settings screen: schedule basics, schedule type, dashboard.
const std::vector<AppTutorialModel>& generalScreenTutorialList();

struct RotationalTutorialModel {
  std::string title;
  std::string description;
  bool operator==(const RotationalTutorialModel&) const = default;

  static RotationalTutorialModel forDayWeek();
};

struct Slides {
  std::string image;
  std::string title;
  std::string subtitle;

  static Slides fromJson(const boost::json::value& json);
  bool operator==(const Slides&) const = default;
};

struct OnboardingSlides {
  std::vector<Slides> slides;

  static OnboardingSlides fromJson(const boost::json::value& json);
  static const OnboardingSlides empty;
  bool operator==(const OnboardingSlides&) const = default;
};

}  // namespace plannora
