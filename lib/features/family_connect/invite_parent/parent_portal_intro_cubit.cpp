#include "lib/features/family_connect/invite_parent/parent_portal_intro_cubit.h"

namespace plannora {

const std::vector<PPIBenefitModel>& ParentPortalIntroCubit::benefits() const {
  static const std::vector<PPIBenefitModel> list{
      {"assets/icons/ic_schedule.png", "See your schedule", "Classes, timetable & holidays at a glance"},
      {"assets/icons/ic_reminder2.png", "Deadline reminders", "A heads-up before exams & assignments are due"},
      {"assets/icons/ic_progress.png", "Follow your progress", "Completed tasks and streaks \u2014 no nagging"},
      {"assets/icons/ic_control.png", "You stay in control", "Choose exactly what a parent can see"}};
  return list;
}

const std::vector<std::string>& ParentPortalIntroCubit::howItWorks() const {
  static const std::vector<std::string> steps{"Share the free app with your parent",
                                              "They download PNR and sign up as a parent",
                                              "We will email the student an OTP to connect."};
  return steps;
}

}  // namespace plannora
