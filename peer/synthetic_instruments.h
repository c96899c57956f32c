#pragma once
// A large instrument list for trying start-up and the market table at full size: listed
// instruments of all three markets with made-up codes and names, some of them in
// traditional characters, added until the peer lists `total` instruments.

namespace peer {

class StateA;

// Adds instruments until `state` lists `total` (at most 200,000); returns the number added.
int addSyntheticInstruments(StateA &state, int total);

} // namespace peer
