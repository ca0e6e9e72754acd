/* The C twin of hi.gxb: what a console program's start-up costs without the runtime. */
#include <stdio.h>

int main(void) {
  puts("hi");
  return 0;
}
