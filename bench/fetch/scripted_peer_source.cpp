// The benchmark's server is the tests' scripted peer, built into this program.
#include "tests/support/scripted_peer.cpp"
