#pragma once
// readTimetable: the classes in the words OCR found on a timetable picture.
//
// First the typed lines: the words of each text line, joined by blanks, are read by the line
// rule of timetable_text.h ("Mon 09:00-10:00 Maths"). When no line follows it, the words are
// read as a grid: day names along one edge (a header row, or a first column), clock ranges
// along the other, and a class in every cell that holds words. A cell belongs to the day whose
// header is nearest across and to the clock range whose band it sits in; the bands and columns
// end halfway to their neighbours. The words of a cell, in reading order, name the class.
//
// Lifetime: free functions over values. Threading: any.
// Example:
//   words: "Time" "Mon" "Tue" / "09:00-10:00" "Maths" "Art"
//   readTimetable(words)  // {{"MON"}, 540, 600, "Maths"}, {{"TUE"}, 540, 600, "Art"}
#include "backend/timetable/timetable_ocr.h"
#include "backend/timetable/timetable_text.h"

#include <vector>

namespace plannora {

std::vector<TimetableClass> readTimetable(const std::vector<OcrWord>& words);

// The grid reading alone (readTimetable uses it when no line follows the rule).
std::vector<TimetableClass> readTimetableGrid(const std::vector<OcrWord>& words);

}  // namespace plannora
