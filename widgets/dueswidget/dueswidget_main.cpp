#include <cstdio>

int main() {
  std::puts("dueswidget: no timeline yet");
  return 0;
}
