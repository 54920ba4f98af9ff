/*
 * Compares driver names ignoring case, first with the two invisible ones, then with the requested
 * list.
 */
#include "VisibleDriver.h"

#include <strings.h>

#include <sstream>

namespace eng::sdl {

bool showsWindows(const std::string& driver, const char* requested) {
    if (strcasecmp(driver.c_str(), "offscreen") != 0 && strcasecmp(driver.c_str(), "dummy") != 0) return true;
    // A null request becomes an empty list, so the loop never runs.
    std::istringstream names(requested ? requested : "");
    for (std::string name; std::getline(names, name, ',');) {
        if (strcasecmp(name.c_str(), driver.c_str()) == 0) return true;
    }
    return false;
}

}  // namespace eng::sdl
