#include "face.h"

#include <cmath>

HandEnd HandEndAt(double angleDegrees, double length)
{
    // pi as 3.14159265358979, the constant the dial has always used.
    constexpr double kDegree = 3.14159265358979 / 180.0;
    const double x = kDialCentreTwips + length * std::sin(angleDegrees * kDegree);
    const double y = kDialCentreTwips - length * std::sin((90.0 - angleDegrees) * kDegree);
    return {float(x), float(y)};
}
