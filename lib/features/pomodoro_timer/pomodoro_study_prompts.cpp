/*
 * Turns a JSON text compiled into the program into a list of study-break prompts. The first call
 * copies the text, strips its line breaks, decodes it and pulls out the string array; later calls
 * return the same list without parsing again. The order of the prompts in the text is the order
 * callers see, so editing the text is all it takes to add or reword one.
 */
#include "lib/features/pomodoro_timer/pomodoro_study_prompts.h"

#include <algorithm>

#include "lib/model/core/json_fields.h"
#include "platform/core/json.h"

namespace plannora {
namespace {

// Kept as the JSON document the prompts ship in; line breaks are removed before reading. (The
// design system carries a different list for the dashboard card; the timer shows this one.)
constexpr const char* kStudyPromptsJson = R"json({
 "study_prompts": [
  "Make a cup of tea or refill your water bottle. Staying hydrated is important!",
  "Grab a snack. Blueberries and nuts could help increase your focus! Dark chocolate too. Shh.",
  "Do 10 x jumping jacks, 10 x squats or 20 x sit-ups.",
  "Do a quick body check. Are you warm enough? Too hot? Is your chair uncomfy? Get yourself comfortable.",
  "Do a short brain refresh meditation. The Hushwell app is great for this. ",
  "Do a little walk around the home. Grab any empty mugs or glasses or plates that are lying around and take them to the sink. Don’t get distracted.",
  "Stay away from your social media- it's likely you'll get caught up and distracted. Instead, move your body with a quick stretch sequence. ",
  "Do the 4-7-8 breathing exercise: breathe in deeply for 4 seconds, hold for 7 seconds and breathe out for 8 seconds. Repeat 5 times",
  "Get some fresh air- even go for a quick walk around the block. ",
  "Prepare a healthy snack like carrot sticks & hummus or a fruit salad if you're hungry.",
  "Reduce potential eye strain by looking out the window at an object in the far distance.",
  "Organise your space. Five minutes is enough to clear the clutter from your desk or wipe your screen and keyboard ",
  "Do a quick chore that you've been putting off- throw in a load of laundry, clean the dishes, or do a quick tidy of your bedroom.",
  "It sounds silly, but put on some upbeat music and dance around. It will wake you up and give you a good spike of endorphins!",
  "Play with your pet for 5 minutes! ",
  "Close your eyes and take 10 deep breaths. Think about why you're working so hard and how it will reward you in the future. ",
  "Prevent headaches by stretching out your neck. Hours spent at the computer can cause tension headaches, so do some neck rolls to alleviate pressure. ",
  "Add some positive thinking into your day by making a list of 10 things that you're thankful for. You'd be surprised how much this can improve your mood!",
  "Read a few pages of your favourite book or a magazine- just make sure its not study related to give your brain a break.",
  "Do some quick exercise- there are lots of 5 minute work break free Youtube videos that guide you through a quick workout you can do at your desk.",
  "Try a body scan meditation- check if you are holding tension in parts of your body and focus on releasing this. The Hushwell app has a great 5 minute body scan.",
  "Feeling groggy? Splash some water on your face to refresh yourself.",
  "Listening to a quick motivational speech or podcast to get ready for your next block of focused time. ",
  "Visualization: Mentally rehearse a task you want to master. Imagine yourself acing the task (taking an exam, having an important conversation). Now, focus on how your success feels (excited, relieved, satisfied, smart). Re-visit this feeling often.",
  "Think of a way you can reward yourself for finishing what you need to do, whether it be seeing a friend, having a yummy treat or playing video games. ",
  "Try playing a round of Sudoku. It engages your brain in a completely different activity, keeps your engagement level high while still letting you mentally step away from your work. ",
  "Just rest! Sometimes the best thing you can do for productivity is allow yourself to do nothing. Close your eyes, take some deep breaths and relax for a few minutes.",
  "Play your favourite upbeat song.",
  "If you're studying with a friend, check in with them and have a quick chat (but not for too long)! Keep each other focused and motivated. ",
  "Roll out your shoulders and stretch your upper back. Hours hunched over textbooks and school work with bad posture can make you feel sluggish and uncomfortable. "
 ]
})json";

}  // namespace

// The reference points at a function-local static, so it stays valid after the call and all
// callers share one list. A caller that wants to shuffle or filter the prompts has to make its own
// copy.
const std::vector<std::string>& builtInStudyPrompts() {
  // Initialisation of a local static runs once, even if several threads arrive together. If
  // decoding throws, the list counts as not yet initialised and the next call tries again. The
  // lambda lets the vector be const although building it takes several steps.
  static const std::vector<std::string> prompts = [] {
    // The constant is read-only, so the erase below needs a string of its own to work on.
    std::string text = kStudyPromptsJson;
    // The breaks lie between JSON tokens, where dropping them changes nothing. Keep each prompt on
    // one line: a break inside one would vanish without leaving a space, joining "water" and
    // "bottle" into "waterbottle". Spaces are not touched here.
    std::erase(text, '\n');
    // The text has to remain valid JSON, so a double quote inside a prompt needs a backslash and
    // the last prompt takes no comma after it. Keeping the decoded value in a named local keeps it
    // alive while the list is read from it.
    const boost::json::value document = json::decode(text);
    // The key must match the one in the JSON text above; rename both together.
    return model::stringList(json::asObject(document), "study_prompts");
  }();
  return prompts;
}

}  // namespace plannora
