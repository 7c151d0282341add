// The window system's test fixture, built into this test program as well.
#include "../vcl/fixture.cpp"
