#pragma once

// How the process meets signals, installed first thing in main:
// - SIGTERM, SIGINT and SIGHUP remove the run's staged files and end the process by the same
//   signal (one the process was started with ignored stays ignored);
// - SIGBUS from the mapped AAF file (it shrank while it was read) removes them, prints the reason
//   as any failed run does and exits with -1; any other SIGBUS ends the process as a fault;
// - SIGXFSZ is ignored, so a write past the file-size limit fails like any other failed write.
void InstallSignalHandling();
