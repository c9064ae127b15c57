#pragma once

#include <atomic>

// This test program's operator new fails every allocation while this is set, as a run out of
// memory finds it; a forked run sets it at a chosen moment to see what the program does then.
extern std::atomic<bool> FailEveryAllocation;
