#include <cstdio>

int main() {
  std::puts("agendawidget: no timeline yet");
  return 0;
}
