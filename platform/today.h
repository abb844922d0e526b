#pragma once

#include <chrono>

// Today's date in the user's time zone.
std::chrono::year_month_day Today();
