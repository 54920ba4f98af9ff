#pragma once
// Finds the store's members in text that need not be JSON at all (a cut
// file, a stray byte, a value no parser takes, a file too large to load).
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "eng/UserDefault.h"

namespace eng {

// The top-level members named in `names` whose values are true, false or a
// whole number within int, read from the file in pieces: no more than one
// name or value is held at a time, whatever the file's size. A value cut off
// by the end of the file is not taken; of a name found twice, the last wins.
// A string never runs past the end of its line, so a lost quote costs one line.
std::map<std::string, UserDefault::Value> recoverMembers(std::FILE* file, const std::set<std::string>& names);

}  // namespace eng
