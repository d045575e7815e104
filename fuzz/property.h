// What a fuzz target does when one of its properties fails.
#pragma once

// Stops the run at once when a property fails, with a message naming it.
[[noreturn]] void PropertyFailed(const char* property);
