// Under ThreadSanitizer the test binary carries its own suppressions.
//
// The HTTP library comes as a prebuilt shared library without the
// sanitizer's instrumentation. Its workers read function-local statics that
// another worker set up first; the guard they pass is an atomic load inside
// that library, which the sanitizer never sees, so it reports a race on
// every such first use. Races whose stacks pass through that library are
// left out; everything else stays checked.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }
#endif
