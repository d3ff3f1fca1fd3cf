/*
 * Each kind of pick owns one bit of a shared word, so overlapping picks end independently and the
 * state clears only with the last.
 */
#include "App/ObjectInfoPicking.h"

namespace ZanLib {

namespace {

unsigned& Picks() {
    static unsigned picks = 0;
    return picks;
}

unsigned Bit(ObjectInfoPicking::Pick pick) {
    return 1u << unsigned(pick);
}

} // namespace

bool ObjectInfoPicking::Set(Pick pick, bool on) {
    const bool was = IsOn();
    if (on)
        Picks() |= Bit(pick);
    else
        Picks() &= ~Bit(pick);
    return was != IsOn();
}

bool ObjectInfoPicking::IsOn() {
    return Picks() != 0;
}

} // namespace ZanLib
