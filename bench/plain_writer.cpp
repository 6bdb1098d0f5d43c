// The least program that writes what one batch run writes: the start-up design's dimension
// file, built into it, to standard output. The side-by-side harness measures the batch mode
// against it, so that the cost of the program beyond the bytes themselves shows.
#include <iostream>

#include "startup_bytes.h"

int main() {
    std::cout.write(reinterpret_cast<const char*>(startup_bytes), sizeof startup_bytes);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
