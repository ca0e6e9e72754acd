/* The layouts mingw gives the structs of tests/basic/native/record_layout.gxb: one line per
   struct, its size and then each field's offset, as that program prints them. */
#include <stddef.h>
#include <stdio.h>
#include <windows.h>

/* The double needs 8-byte alignment, so b is at 0, d at 8 and s at 16, and the tail is padded to
   24. */
struct Mix1 { unsigned char b; double d; short s; };
/* A Windows long is 4 bytes: offsets 0, 2, 4 and 8, size 12. */
struct Mix2 { short s; unsigned char b; long l; unsigned char b2; };
struct Mix3 { double d; unsigned char b; };
/* The small fields fill bytes 0 to 7 with gaps after b1 and b2, so d lands on 8 without further
   padding. */
struct Mix4 { unsigned char b1; short s; unsigned char b2; short s2; double d; };
/* POINT aligns to 4, so p is at 4 and ends at 12; d moves up to 16, r starts at 24 and the size is
   40. */
struct Outer { unsigned char b; POINT p; double d; RECT r; };
/* An array aligns as its element does: vals at 4, ds at 16, c at 32, size 40. */
struct WithArrays { unsigned char tag[3]; short vals[3]; double ds[2]; unsigned char c; };
struct WithFixed { char name[5]; long n; char code[3]; };
struct Polygon { POINT pts[3]; short count; unsigned char flag; };
/* A nested struct keeps its own tail padding: inner takes 24 bytes, s is at 24 and o at 32. With
   40 bytes per Outer, o[1].r.right is at 32 + 40 + 24 + 8 = 104. */
struct Deep { struct Mix1 inner; short s; struct Outer o[2]; };

/* The cast matches %d, since offsetof yields a size_t. The field may be a path such as p.y or
   o[1].r.right. */
#define F(type, field) (int)offsetof(type, field)

/* The order of the lines is part of the result: the test compares this output with the start of
   the other program's expected output, so a line added or moved here must be matched there. */
int main(void) {
  printf("SYSTEMTIME %d %d %d %d %d %d %d %d %d\n", (int)sizeof(SYSTEMTIME),
         F(SYSTEMTIME, wYear), F(SYSTEMTIME, wMonth), F(SYSTEMTIME, wDayOfWeek),
         F(SYSTEMTIME, wDay), F(SYSTEMTIME, wHour), F(SYSTEMTIME, wMinute),
         F(SYSTEMTIME, wSecond), F(SYSTEMTIME, wMilliseconds));
  printf("RECT %d %d %d %d %d\n", (int)sizeof(RECT), F(RECT, left), F(RECT, top), F(RECT, right),
         F(RECT, bottom));
  printf("POINT %d %d %d\n", (int)sizeof(POINT), F(POINT, x), F(POINT, y));
  printf("Mix1 %d %d %d %d\n", (int)sizeof(struct Mix1), F(struct Mix1, b), F(struct Mix1, d),
         F(struct Mix1, s));
  printf("Mix2 %d %d %d %d %d\n", (int)sizeof(struct Mix2), F(struct Mix2, s), F(struct Mix2, b),
         F(struct Mix2, l), F(struct Mix2, b2));
  printf("Mix3 %d %d %d\n", (int)sizeof(struct Mix3), F(struct Mix3, d), F(struct Mix3, b));
  printf("Mix4 %d %d %d %d %d %d\n", (int)sizeof(struct Mix4), F(struct Mix4, b1),
         F(struct Mix4, s), F(struct Mix4, b2), F(struct Mix4, s2), F(struct Mix4, d));
  printf("Outer %d %d %d %d %d %d\n", (int)sizeof(struct Outer), F(struct Outer, b),
         F(struct Outer, p), F(struct Outer, p.y), F(struct Outer, d), F(struct Outer, r.bottom));
  printf("WithArrays %d %d %d %d %d %d %d\n", (int)sizeof(struct WithArrays),
         F(struct WithArrays, tag), F(struct WithArrays, tag[2]), F(struct WithArrays, vals),
         F(struct WithArrays, vals[2]), F(struct WithArrays, ds[1]), F(struct WithArrays, c));
  printf("WithFixed %d %d %d %d\n", (int)sizeof(struct WithFixed), F(struct WithFixed, name),
         F(struct WithFixed, n), F(struct WithFixed, code));
  printf("Polygon %d %d %d %d %d\n", (int)sizeof(struct Polygon), F(struct Polygon, pts),
         F(struct Polygon, pts[2].y), F(struct Polygon, count), F(struct Polygon, flag));
  printf("Deep %d %d %d %d %d %d\n", (int)sizeof(struct Deep), F(struct Deep, inner),
         F(struct Deep, inner.s), F(struct Deep, s), F(struct Deep, o), F(struct Deep, o[1].r.right));
  printf("OSVERSIONINFOA %d %d %d %d %d %d %d\n", (int)sizeof(OSVERSIONINFOA),
         F(OSVERSIONINFOA, dwOSVersionInfoSize), F(OSVERSIONINFOA, dwMajorVersion),
         F(OSVERSIONINFOA, dwMinorVersion), F(OSVERSIONINFOA, dwBuildNumber),
         F(OSVERSIONINFOA, dwPlatformId), F(OSVERSIONINFOA, szCSDVersion));
  return 0;
}
