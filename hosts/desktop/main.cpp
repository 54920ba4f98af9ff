#include <cstdlib>
#include <iostream>

#include "Program.h"

int main(int argc, char** argv) {
    // A sound device still being opened is given up with the process, not waited for.
    return loorushMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                       [](int status) { std::_Exit(status); });
}
