#include <cstdio>

int main() {
  std::puts("focuswidget: no timeline yet");
  return 0;
}
