// Reading the page markup a widget test rendered: which elements hold a marked one, and the
// opening tag of the element that carries a marker.
//
//   const std::string html = renderedHtml(tester);
//   EXPECT_EQ(std::ranges::count_if(tagsAround(html, "Tick me"), isControl), 1);
//   EXPECT_NE(tagOf(html, "aria-label=\"Done: Essay\"").find("role=\"checkbox\""), std::string::npos);
//
// Threading: pure functions.
#pragma once

#include <string>
#include <vector>

namespace plannora::ui {

// The opening tags of the elements that hold the first place `marker` occurs, outermost first
// (void elements such as <img> or <br> hold nothing). Empty when the marker is not there.
std::vector<std::string> tagsAround(const std::string& html, const std::string& marker);

// The whole opening tag that holds the first place `marker` occurs; empty when it is not there.
std::string tagOf(const std::string& html, const std::string& marker);

}  // namespace plannora::ui
