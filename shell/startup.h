#pragma once
// The program's start: application set-up, the windows created in their
// order, the event loop. Returns the exit code (always 0).

int RunBalise(int argc, char* argv[]);

// Application-wide settings every window relies on (style, fonts, no
// desktop scaling); tests call it too.
void PrepareApplication();
