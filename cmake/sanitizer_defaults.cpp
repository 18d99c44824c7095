// Defaults of the sanitizer runtimes in the "Sanitize" build; ASAN_OPTIONS and UBSAN_OPTIONS
// override them. Leak detection is off: the static resource registries and the callbacks still
// queued at exit are held on purpose until the process ends. A failed allocation returns null as
// the plain build's does, so the program's own out-of-memory paths run.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:allocator_may_return_null=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
