#pragma once

// Whether these tests were built to run under user-mode emulation (the armhf
// build on the PC). There a test must never start a child process: the
// emulator refuses the clone call QProcess makes, Qt takes the child as
// started, and when the wait for it times out the QProcess destructor
// sends SIGKILL to pid -1, which as root is every process on the machine.
#ifdef MURMELO_TEST_UNDER_EMULATION
constexpr bool UnderEmulation = true;
#else
constexpr bool UnderEmulation = false;
#endif
