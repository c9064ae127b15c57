// The sanitizers' own defaults in the programs a sanitized build makes, whoever starts them (CI, a
// test's child, the fuzz script, a developer's shell); an environment's ASAN_OPTIONS or UBSAN_OPTIONS
// still goes after them. A report ends the process at once with a code of its own: never 1, which
// tells a host the run succeeded, nor -1, a failure the program told, and never by an abort, which
// would reach the program's own SIGABRT handler and, past the commit point, exit 1.

extern "C" const char* __asan_default_options()
{
    return "exitcode=86:abort_on_error=0:detect_leaks=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "exitcode=86:abort_on_error=0:halt_on_error=1:print_stacktrace=1";
}
