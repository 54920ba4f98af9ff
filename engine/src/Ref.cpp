/*
 * Counts references so that the last release deletes the object, and keeps a tally of live
 * objects.
 */
#include "eng/Ref.h"

#include <cassert>

namespace eng {

namespace {
std::size_t gLive = 0;
}

Ref::Ref() { ++gLive; }
Ref::~Ref() { --gLive; }

void Ref::retain() { ++refs_; }

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

std::size_t Ref::liveObjects() { return gLive; }

}  // namespace eng
