#include <iostream>

#include "Program.h"

int main(int argc, char** argv) {
    return loorushMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
