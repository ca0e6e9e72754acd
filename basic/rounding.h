#pragma once
// Round: a Double to a number of decimals, halves to even.
namespace gxbasic {

// x to decimals places (0 or more), rounded as printf's %f rounds the exact binary value: a true
// half goes to the even digit (Round(2.5) is 2, Round(0.125, 2) is 0.12).
double RoundToDecimals(double x, int decimals);

}  // namespace gxbasic
