#pragma once
// recogniseWords: Tesseract OCR over a decoded timetable picture. The picture is first
// straightened (a photo taken a few degrees off is turned level), so that the words of one
// table row share a band of the page; the words come back in reading order with their boxes
// in the straightened picture, and the text line each belongs to.
//
// The work is bounded: the picture is at most kMaxReadingSide pixels on its longer side
// (TimetablePicture), and recognition stops at `deadline`; what was recognised by then is
// answered (maybe nothing).
//
// Lifetime: a free function; each call has its own engine. Threading: any thread, several at
// once (each call loads the English model, about 0.2 s).
// Example:
//   std::vector<OcrWord> words = recogniseWords(*picture, std::chrono::seconds(20));
#include "backend/timetable/timetable_picture.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace plannora {

struct OcrWord {
  std::string text;  // UTF-8, as recognised
  int left = 0, top = 0, right = 0, bottom = 0;  // pixels, right and bottom exclusive
  int line = 0;  // text lines numbered from 0 in reading order
  float confidence = 0;  // 0 .. 100
};

// Thrown when the OCR engine or its English model cannot be loaded (a broken installation).
struct OcrUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<OcrWord> recogniseWords(const TimetablePicture& picture, std::chrono::milliseconds deadline);

}  // namespace plannora
