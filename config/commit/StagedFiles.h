#pragma once

// The temporary files the run has staged beside its outputs and not yet handed to a commit or
// removed, kept where a signal handler may reach them: a run ended by a signal removes them before
// it dies. Each is a name in an open folder, so a path near PATH_MAX is no obstacle.
//
// Recording and forgetting are for the run's one thread; RemoveStagedFiles may be called from a
// signal handler.

// Records the staged file name (at most 255 bytes) in the folder open as folder. Returns the handle
// to forget it by, or -1 when every slot is taken (the file is then not removed on a signal).
int RecordStagedFile(int folder, const char* name);
void ForgetStagedFile(int handle);

// Removes every staged file recorded. Async-signal-safe: unlinkat alone.
void RemoveStagedFiles();
