#pragma once

// How the process meets signals, installed first thing in main:
// - the termination signals (SIGTERM, SIGINT, SIGHUP and the others of kTerminationSignals) remove
//   the run's staged files and end the process by the same signal (one the process was started with
//   ignored stays ignored); past the commit point (OutputsCommitted) they are let go, and the run
//   exits as the success it is;
// - SIGBUS from the mapped AAF file (it shrank while it was read) removes them, prints the reason
//   as any failed run does and exits with -1; any other SIGBUS ends the process as a fault; past the
//   commit point, any SIGBUS exits with the success code;
// - SIGXFSZ and SIGPIPE are ignored, so a write past the file-size limit or into a pipe nobody
//   reads fails like any other failed write.
void InstallSignalHandling();
