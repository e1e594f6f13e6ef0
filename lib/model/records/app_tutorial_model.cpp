/*
 * Supplies the texts of the first-run tour and converts the last tour step and the onboarding
 * slides from JSON. The step is also written back, under the same key it is read from, while the
 * slides are only read.
 */
#include "lib/model/records/app_tutorial_model.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

const OnboardingSlides OnboardingSlides::empty{};

AppTutorialLastActionModel AppTutorialLastActionModel::fromJson(const boost::json::value& value) {
  // A missing key reaches the lookup as an empty text, so the lookup decides which step that
  // stands for.
  return {getAppTutorialLastAction(model::text(json::asObject(value), "app_tutorial_step"))};
}

boost::json::object AppTutorialLastActionModel::toJson() const {
  boost::json::object out;
  out["app_tutorial_step"] = wireString(step);
  return out;
}

const std::vector<AppTutorialModel>& generalScreenTutorialList() {
  // Built once, on the first call, and kept until the program ends, so callers may hold the
  // returned reference. The first and third entries have the same texts and differ only in
  // section, so a step must be told apart by its section and not by its title.
  static const std::vector<AppTutorialModel> list{
      {"Your schedule basics 📆", "Add your daily schedule details to personalize your calendar setup.",
       AppTutorialSectionEnum::dayTimeDate},
      {"Your schedule type 🫵",
       "Choose your schedule type to customize your calendar setup, and effortlessly keep track of your classes.",
       AppTutorialSectionEnum::schedule},
      {"Your schedule basics 📆", "Add your daily schedule details to personalize your calendar setup.",
       AppTutorialSectionEnum::dashboard},
  };
  return list;
}

RotationalTutorialModel RotationalTutorialModel::forDayWeek() {
  return {"Day Rotation Class Timings",
          "Select relevant rotation days where the class meets at the same time. You can add more times later.\n"
          "Example shown below: I have Chemistry every Mon and Weds from 9:00 am to 10:30 am."};
}

Slides Slides::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Filled by position with three strings, so a swapped pair would compile unnoticed.
  return {model::text(obj, "image"), model::text(obj, "title"), model::text(obj, "subtitle")};
}

OnboardingSlides OnboardingSlides::fromJson(const boost::json::value& value) {
  return {model::recordList<Slides>(json::asObject(value), "slides")};
}

}  // namespace plannora
