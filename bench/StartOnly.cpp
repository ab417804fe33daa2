// The floor of any process: a C++ program that starts, with the C++ runtime loaded, and exits.
#include <iostream>

int main() {
  std::cout << '\n';
  return 0;
}
