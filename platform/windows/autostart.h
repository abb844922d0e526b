#pragma once

#include <string>
#include <string_view>

// Starting with Windows: the machine's Run value DNIVO holds the command that starts the
// running program.

// The running program's full path as the system names it; empty when it cannot be had.
std::wstring RunningProgramPath();

// The command a Run value holds for the program at this path: quoted when it holds blanks,
// which an unquoted value would let a file such as C:\Program.exe take over.
std::wstring StartupCommandFor(std::wstring_view programPath);
