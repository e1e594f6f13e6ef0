/*
 * Hands out a fixed JSON text that is compiled into the program, so the prompts need no file or
 * network access. Nothing is parsed or checked here: the caller parses the text and looks up the
 * array by its key, so the key and the JSON syntax have to stay intact when prompts are edited.
 */
#include "lib/design/study_prompts.h"

namespace plannora {

// The view points at a string literal, which lives as long as the program, so callers may keep it
// without copying.
std::string_view studyPromptsJson() {
  // In this raw string C++ handles no escapes, but the JSON parser does: a double quote inside a
  // prompt needs a backslash, and the last prompt takes no trailing comma.
  return R"json({
  "study_prompts": [
    "Make a cup of tea or refill your water bottle. Staying hydrated is important!",
    "Grab a snack. Blueberries and nuts could help increase your focus! Dark chocolate too. Shh.",
    "Do 10 x jumping jacks, 10 x squats or 20 x sit-ups.",
    "Stand up and stretch your arms, back and legs for a minute.",
    "Look out of a window at something far away to rest your eyes.",
    "Take five slow, deep breaths: in through the nose, out through the mouth.",
    "Walk around the room or down the hall and back.",
    "Tidy your desk: clear away what you no longer need for this session.",
    "Roll your shoulders and turn your neck gently from side to side.",
    "Write down one thing you learned in the last session.",
    "Put on your favourite song and move to it.",
    "Wash your face or hands with cool water to feel fresh.",
    "Step outside for a minute of fresh air and daylight.",
    "Send a kind message to a friend or family member.",
    "Eat a piece of fruit. An apple or a banana keeps you going.",
    "Close your eyes and listen to the sounds around you for one minute.",
    "Plan what you will tackle in your next session.",
    "Do a quick wall sit for 30 seconds.",
    "Open a window and let some fresh air into the room.",
    "Shake out your hands and wrists, especially after typing or writing.",
    "Water a plant or look after something living nearby.",
    "Climb a flight of stairs, or walk up and down the steps twice.",
    "Tell someone what you are studying in one sentence.",
    "Fill a glass of water and drink it slowly.",
    "Stretch your calves and hamstrings by reaching towards your toes.",
    "Doodle for a minute: let your mind wander on paper.",
    "Check your posture: feet flat, back straight, screen at eye level.",
    "Do 10 slow arm circles forwards and 10 backwards.",
    "Smile and congratulate yourself on the session you just finished.",
    "Set your phone aside and give your eyes a break from screens."
  ]
})json";
}

}  // namespace plannora
