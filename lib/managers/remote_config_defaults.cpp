/*
 * Builds three JSON objects for use when remote configuration supplies nothing else: subject
 * colours, onboarding slides and the parent portal's content. Each function makes a fresh object
 * per call, so a caller may change or move its copy without affecting the next one. Small local
 * helpers write the repeated entries, which keeps the key names the same in every entry of a list.
 */
#include "lib/managers/remote_config_defaults.h"

#include <boost/json/array.hpp>

namespace plannora {

// The table is built once and its order is the order of the resulting list. A new colour needs
// only a new pair here.
boost::json::object defaultSubjectColorsJson() {
  static const std::pair<const char*, const char*> colors[] = {
      {"Rossa Corso", "#D40E0B"},     {"Aerospace Orange", "#FD5200"}, {"Tangerine", "#FFA000"},
      {"Yellow", "#ffff00"},          {"Dark green", "#006400"},       {"Shamrock green", "#399e5a"},
      {"Spring green", "#00ff66"},    {"Mint green", "#a2faa3"},       {"Keppel", "#1B5097"},
      {"Turquoise", "#30D5C8"},       {"Sky blue", "#0ACDFF"},         {"Royal blue", "#4169E1"},
      {"Dark blue", "#004B87"},       {"Indigo", "#4B0082"},           {"Purple", "#7400ff"},
      {"Electric blue", "#003eff"},   {"Slate purple", "#BE4CE3"},     {"Lilac", "#BE4CE3"},
      {"Dark purple", "#91007a"},     {"Neon pink", "#f600fb"},        {"Magenta", "#F15BB5"},
      {"Pink lace", "#FFD2EC"},       {"Bright coral", "#FF4162"},     {"Grey", "#D9D9D9"}};
  boost::json::array list;
  // Each pair becomes an object: the first gives colorName "Rossa Corso" and hexCode "#D40E0B".
  for (const auto& [name, hex] : colors) list.push_back(boost::json::object{{"colorName", name}, {"hexCode", hex}});
  return {{"subject_colors", std::move(list)}};
}

boost::json::object defaultOnboardingSlidesJson() {
  auto slide = [](const char* image, const char* title, const char* subtitle) {
    return boost::json::object{{"image", image}, {"title", title}, {"subtitle", subtitle}};
  };
  // Long subtitles are split into adjacent literals that the compiler joins with nothing between
  // them, so each piece but the last must end with its own space.
  return {{"slides",
           boost::json::array{
               slide("assets/images/image1.png", "Stay Connected with Family Connect",
                     "Family Connect gives you a clear view of your child’s schedule & workload - so you can be the "
                     "support they need, exactly when they need it."),
               slide("assets/images/image2.png", "Help Them Stay on Track",
                     "Track their progress and workload at a glance, and help them build stronger study habits as "
                     "they grow more independent."),
               slide("assets/images/image3.png", "Boost Their Academic Success",
                     "Equip your child with powerful tools to stay focused, manage their time, and perform at their "
                     "best - at school, university, and beyond.")}}};
}

boost::json::object defaultParentPortalAboutContentJson() {
  // Serves both the descriptions and the FAQs, so in an FAQ entry the question is stored under
  // "title" and the answer under "description".
  auto description = [](const char* title, const char* text) {
    return boost::json::object{{"title", title}, {"description", text}};
  };
  // All tips share one picture. The last argument is stored as "action_url" unchanged: the tips
  // below pass a bare article number, whereas "take_a_tour" holds a full address.
  auto tip = [](const char* title, const char* subtitle, const char* article) {
    return boost::json::object{
        {"title", title}, {"subtitle", subtitle}, {"image", "assets/images/pnr_green_logo.png"}, {"action_url", article}};
  };
  // Boost.JSON turns a braced list into an object when every element is a pair that starts with a
  // string, as in "discover_pnr". The lists of entries name boost::json::array, which makes them
  // arrays whatever they contain.
  return {
      {"take_a_tour", "https://plannora.app/help/articles/9502650"},
      {"discover_pnr",
       {{"banner_image", "assets/images/image1.png"},
        {"descriptions",
         boost::json::array{
             description("Organization", "Classes, tasks, exams and holidays in one calendar."),
             description("Productivity", "Focus sessions and reminders that keep the day on track."),
             description("Study tools", "A study assistant that turns a sentence into planned work."),
             description("Progress tracking", "What is done and what is due, at a glance.")}}}},
      {"tips",
       boost::json::array{tip("Connect your child", "Link an account with a join code.", "9502651"),
                          tip("Read the week", "See classes and work due in the week view.", "9502652"),
                          tip("Add for your child", "Create a task or event on their calendar.", "9502653"),
                          tip("Follow up", "Flag an entry to talk about it later.", "9502654"),
                          tip("Alerts", "Choose the reminders you receive.", "9502655"),
                          tip("Colours", "Give each child a colour of their own.", "9502656")}},
      {"faqs",
       boost::json::array{
           description("Can my child see my notes?", "No. Notes and follow-up flags stay on your account."),
           description("How many children can I connect?", "As many as you like, each with their own code."),
           description("Does my child need an account?", "Yes: a student account connects to yours by code.")}}};
}

}  // namespace plannora
