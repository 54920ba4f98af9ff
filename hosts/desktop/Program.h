#pragma once
// The loorush program: options, script, session, and the headless or
// windowed run. Returns the exit status: 0 done, 1 the run failed, 2 bad
// arguments or a bad script, 128 + n ended cleanly by the stop signal n.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

//
// Taking the session down waits for a sound device still being opened, which
// a hung sound system never ends. Given `endAtOnce`, a run whose device is
// still opening hands it the exit status instead, once everything that must
// last is written (each log line is flushed as it is written, the store as it
// changes), and it ends the process there.
int loorushMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const std::function<void(int status)>& endAtOnce = nullptr);
