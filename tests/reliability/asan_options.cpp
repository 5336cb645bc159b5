// The programs here run the real widgets under AddressSanitizer: Qt keeps
// caches (fonts, styles) alive until exit, which are not our leaks. Leaks
// are checked by the scripted game under valgrind instead.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
