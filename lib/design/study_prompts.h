#pragma once
// studyPromptsJson: the built-in break suggestions the focus timer shows, as one JSON text:
// {"study_prompts": [30 short suggestions]}.
//
//   auto prompts = boost::json::parse(studyPromptsJson()).at("study_prompts").as_array();
//
// Threading: any.
#include <string_view>

namespace plannora {

std::string_view studyPromptsJson();

}  // namespace plannora
