// BuildOwner: keeps the dirty elements and rebuilds them, shallowest first, when a frame runs.
// Marking the first element dirty asks the binding for a frame.
//
// Lifetime: owned by the binding, outlives every element. Threading: UI loop only (checked in debug builds).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/sequence_checker.h"

namespace plannora::ui {

class Element;

class BuildOwner {
 public:
  explicit BuildOwner(std::function<void()> onBuildScheduled) : onBuildScheduled_(std::move(onBuildScheduled)) {}

  void scheduleBuildFor(Element& element);
  // Rebuilds every dirty element (including those dirtied while building), depth first.
  void buildScope();
  void forget(Element& element);
  bool hasDirtyElements() const { return !dirty_.empty(); }
  // Number of element builds so far; tests and benchmarks use it to see what was rebuilt.
  std::uint64_t buildCount() const { return buildCount_; }
  void countBuild() { ++buildCount_; }

 private:
  std::function<void()> onBuildScheduled_;
  std::vector<Element*> dirty_;
  bool building_ = false;
  std::uint64_t buildCount_ = 0;
  SequenceChecker sequence_;
};

}  // namespace plannora::ui
