// The core's tests: the standard library alone, here and in the Windows build.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
