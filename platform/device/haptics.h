#pragma once
// Haptics: the phone's vibration feedback for a moment worth feeling (a student connecting).
// HeadlessHaptics records each impact, so a test can see that one was given.
//
// Lifetime: one per process, registered in the service locator at start-up; callers that find
// none give no feedback. Threading: UI loop only.
//
//   if (sl().isRegistered<Haptics>()) sl().get<Haptics>()->impact(HapticImpact::medium);
#include <vector>

namespace plannora {

enum class HapticImpact { light, medium, heavy };

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void impact(HapticImpact strength) = 0;
};

class HeadlessHaptics final : public Haptics {
 public:
  void impact(HapticImpact strength) override { impacts_.push_back(strength); }
  const std::vector<HapticImpact>& impacts() const { return impacts_; }

 private:
  std::vector<HapticImpact> impacts_;
};

}  // namespace plannora
