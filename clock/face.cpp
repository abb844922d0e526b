#include "face.h"

#include <limits>

namespace {

// pi as 3.14159265358979, the constant the dial has always used.
constexpr double kDegree = 3.14159265358979 / 180.0;

// Taylor series for |x| <= pi/4 in Horner's form, to x^17 and x^16: the first terms left
// out are below 1e-17.
double sinNearZero(double x)
{
    double sum = 1;
    for (int n = 16; n >= 2; n -= 2)
        sum = 1 - x * x / (n * (n + 1)) * sum;
    return x * sum;
}

double cosNearZero(double x)
{
    double sum = 1;
    for (int n = 16; n >= 2; n -= 2)
        sum = 1 - x * x / ((n - 1) * n) * sum;
    return sum;
}

// The sine of an angle in degrees. The angle is first brought within 45 degrees of a
// quarter turn, in degrees, where the hands' half-degree steps are exact. Computing it here
// rather than with std::sin keeps libm's sine code and tables, a quarter of a megabyte,
// out of the running program's memory.
double sinDegrees(double degrees)
{
    const double turns = degrees / 90.0;
    if (!(turns > -1e15 && turns < 1e15)) // no whole number of quarter turns, as for std::sin
        return std::numeric_limits<double>::quiet_NaN();
    const auto quarter = static_cast<long long>(turns + (turns < 0 ? -0.5 : 0.5));
    const double x = (degrees - double(quarter) * 90.0) * kDegree;
    switch (quarter & 3) {
    case 0:
        return sinNearZero(x);
    case 1:
        return cosNearZero(x);
    case 2:
        return -sinNearZero(x);
    default:
        return -cosNearZero(x);
    }
}

} // namespace

HandEnd HandEndAt(double angleDegrees, double length)
{
    const double x = kDialCentreTwips + length * sinDegrees(angleDegrees);
    const double y = kDialCentreTwips - length * sinDegrees(90.0 - angleDegrees);
    return {float(x), float(y)};
}
