#include <cstdio>

int main() {
  std::puts("lessonwidgets: no timeline yet");
  return 0;
}
