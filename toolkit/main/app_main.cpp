// The program's entry point: the application object is already constructed.
#include "toolkit/win_app.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
