#pragma once
// The loorush program: options, script, session, and the headless or
// windowed run. Returns the exit status: 0 done, 1 the run failed, 2 bad
// arguments or a bad script, 128 + n ended cleanly by the stop signal n.
#include <ostream>
#include <string>
#include <vector>

int loorushMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
