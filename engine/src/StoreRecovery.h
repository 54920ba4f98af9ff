#pragma once
// Finds the store's members in text that need not be JSON at all (a cut
// file, a stray byte, a value no parser takes, a file too large to load).
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "eng/UserDefault.h"

namespace eng {

// The top-level members of the known keys whose values their rules allow,
// read from the file in pieces: no more than one name or value is held at a
// time, whatever the file's size. A value cut off by the end of the file is
// not taken; of a name found twice (a duplicate, or a second object after
// the first), the last wins, or the higher for a key never lowered, and the
// name is in `repeated`. A string never runs past the end of its line, so a
// lost quote costs one line.
struct Recovered {
    std::map<std::string, UserDefault::Value> values;
    std::set<std::string> repeated;
};
Recovered recoverMembers(std::FILE* file, const UserDefault::KnownKeys& keys);

}  // namespace eng
