#pragma once

// Writes text to standard error as it is, with write(2) alone: async-signal-safe, for what a signal
// handler tells before the process dies. A stream that takes nothing (closed, a pipe nobody reads)
// ends the writing.
void WriteStandardError(const char* text);
