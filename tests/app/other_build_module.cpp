// A window library of another build, for the tests: it answers a build identity that is not
// the program's, and its entries say if they are ever called.
#include <cstdio>
#include <string>

extern "C" const char* dir5_build_identity() {
    return "0.0.0 schema 0 layout 1-2-3";
}

extern "C" int dir5_window_main(int, char**) {
    std::puts("the window of another build was called");
    return 99;
}

extern "C" void dir5_paint_page(int, const void*, const void*, std::string*, std::string* message) {
    *message = "the page of another build was called";
}
