// The programs here run the real widgets under AddressSanitizer, which also
// checks for leaks at exit; the tests name the suppressions of leaks that
// are not ours (tests/support/lsan.supp) in LSAN_OPTIONS.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1";
}
