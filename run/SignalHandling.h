#pragma once

// How the process meets signals, installed first thing in main:
// - the termination signals (SIGTERM, SIGINT, SIGHUP, the others of kTerminationSignals and the
//   real-time signals) put back the moves of a commit under way (naming on standard error what
//   could not be put back), remove the run's staged files and end the process by the same signal
//   (one the process was started with ignored stays ignored);
//   past the commit point (OutputsCommitted) they are let go, and the run exits as the success it is;
// - SIGBUS from the mapped AAF file (it shrank while it was read) does the same, prints the reason
//   as any failed run does and exits with -1;
// - any other SIGBUS, and SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGTRAP and SIGSYS (where their action
//   is the default) do the same and end the process as the crash it is; past the commit point they
//   remove the replaced files a commit still keeps and exit with the success code;
// - SIGXFSZ and SIGPIPE are ignored, so a write past the file-size limit or into a pipe nobody
//   reads fails like any other failed write.
void InstallSignalHandling();
