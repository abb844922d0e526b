#pragma once

// Geometry of the analog hands, in twips within the dial picture.

constexpr float kDialCentreTwips = 1050.0f;
constexpr double kSecondHandLength = 950.0;
constexpr double kMinuteHandLength = 900.0;
constexpr double kHourHandLength = 600.0;

struct HandEnd {
    float X2;
    float Y2;
};

// The end point of a hand of this length at this angle (degrees clockwise from 12).
HandEnd HandEndAt(double angleDegrees, double length);

inline double SecondAngle(int second)
{
    return 6.0 * second;
}
inline double MinuteAngle(int minute)
{
    return 6.0 * minute;
}
// The hour hand moves once a minute, not with the seconds.
inline double HourAngle(int hour, int minute)
{
    return 30.0 * ((hour < 12 ? hour : hour - 12) + minute / 60.0);
}
