#pragma once
// SIGTERM and SIGINT end a run the way closing the window does: the game saves, then the
// program exits. The handler only records the signal; the run loops look at it once a frame.
// A second signal while the first is handled ends the process at once.
namespace engine {

// Installs the handlers (and keeps SDL from installing its own, which only reach a window).
void InstallStopSignalHandlers();
// The signal that asked the program to stop, or 0.
int StopSignalReceived();
// "SIGTERM", "SIGINT".
const char* StopSignalName(int signal);
// Forgets a received signal (tests).
void ClearStopSignal();

}  // namespace engine
