// cmake/HostTests.cmake builds the host tests from this folder and TestMain.cpp: the on-screen
// helpers that they share with the unit tests come in through here.
#include "support/OnScreen.cpp"
