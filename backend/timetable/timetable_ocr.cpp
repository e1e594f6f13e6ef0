#include "backend/timetable/timetable_ocr.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include <omp.h>

namespace plannora {

namespace {

struct PixFree {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, PixFree>;

PixPtr toPix(const TimetablePicture& picture) {
  PixPtr pix(pixCreate(picture.width, picture.height, 8));
  if (!pix) throw std::bad_alloc();
  l_uint32* data = pixGetData(pix.get());
  const int wordsPerLine = pixGetWpl(pix.get());
  for (int y = 0; y < picture.height; ++y) {
    l_uint32* line = data + static_cast<std::ptrdiff_t>(y) * wordsPerLine;
    const std::uint8_t* row = picture.grey.data() + static_cast<std::ptrdiff_t>(y) * picture.width;
    for (int x = 0; x < picture.width; ++x) SET_DATA_BYTE(line, x, row[x]);
  }
  return pix;
}

// Whitens the long straight rules of a table (runs of ink longer than a letter could be, across
// or down): Tesseract takes a word that touches a rule for part of a picture, and drops it.
void eraseTableRules(Pix* grey) {
  Pix* binary = nullptr;
  if (pixOtsuAdaptiveThreshold(grey, 300, 300, 0, 0, 0.1f, nullptr, &binary) != 0 || !binary) return;
  PixPtr ink(binary);
  const int run = std::max(60, static_cast<int>(std::max(pixGetWidth(grey), pixGetHeight(grey)) / 25));
  PixPtr across(pixOpenBrick(nullptr, ink.get(), run, 1));
  PixPtr down(pixOpenBrick(nullptr, ink.get(), 1, run));
  if (!across || !down) return;
  PixPtr rules(pixOr(nullptr, across.get(), down.get()));
  if (!rules) return;
  // A little wider than the rule itself: its grey edges go too.
  PixPtr wider(pixDilateBrick(nullptr, rules.get(), 3, 3));
  if (wider) pixSetMasked(grey, wider.get(), 255);
}

}  // namespace

std::vector<OcrWord> recogniseWords(const TimetablePicture& picture, std::chrono::milliseconds deadline) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  setMsgSeverity(L_SEVERITY_NONE);  // Leptonica writes its complaints to stderr otherwise
  PixPtr pix = toPix(picture);
  // Straighten: Leptonica finds the skew of the text lines (within about 7 degrees) and turns
  // the page back; a page it cannot judge comes back as it was.
  PixPtr level(pixDeskew(pix.get(), 0));
  if (level) pix = std::move(level);
  eraseTableRules(pix.get());

  tesseract::TessBaseAPI api;
  if (api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) throw OcrUnavailable("Tesseract's English model is missing");
  api.SetVariable("debug_file", "/dev/null");
  api.SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
  api.SetImage(pix.get());
  api.SetSourceResolution(300);
  // Tesseract's recognizer asks OpenMP for four threads; on a busy machine they mostly wait
  // on each other. Let OpenMP choose fewer when the cores are taken (this thread only).
  omp_set_dynamic(1);
  tesseract::ETEXT_DESC monitor;
  monitor.set_deadline_msecs(static_cast<std::int32_t>(deadline.count()));
  api.Recognize(&monitor);  // past the deadline: keeps what was recognised

  std::vector<OcrWord> words;
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it) return words;
  int line = -1;
  do {
    if (it->Empty(tesseract::RIL_WORD)) continue;
    if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE) || line < 0) ++line;
    std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
    if (!text || std::string_view(text.get()).find_first_not_of(" \t\n") == std::string_view::npos) continue;
    OcrWord word;
    word.text = text.get();
    it->BoundingBox(tesseract::RIL_WORD, &word.left, &word.top, &word.right, &word.bottom);
    word.line = line;
    word.confidence = it->Confidence(tesseract::RIL_WORD);
    words.push_back(std::move(word));
  } while (it->Next(tesseract::RIL_WORD));
  api.End();
  return words;
}

}  // namespace plannora
