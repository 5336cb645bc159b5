// Loses a block of its own on purpose: under the leak checker, with the
// suppressions the tests use, it must still fail.
#include <cstdio>

int* volatile g_pLost;

int main() {
    g_pLost = new int[64];
    g_pLost = nullptr;
    std::puts("lost 256 bytes");
    return 0;
}
