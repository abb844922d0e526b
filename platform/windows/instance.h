#pragma once

// One instance of the program in a user's session.

// Takes the session's instance lock, held until the process ends (however it ends); false
// when another instance holds it.
bool ClaimInstance();

// Asks the instance that holds the lock to show its clock window, letting it come to the
// front; waits a while for its window when it is still starting. False when it cannot be
// found.
bool WakeFirstInstance();

// The message a later start posts to the first instance's clock window.
inline constexpr const wchar_t* kAnotherStartMessage = L"Dnivo.AnotherStart";
