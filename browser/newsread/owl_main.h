// The program's entry once the platform is up and this is the only instance: the INI file, the
// home directory's write test, the document manager and the application with its message loop.
#pragma once

// The exit code; every failure is shown in a stop box and gives 1.
int OwlMain(const char* commandLine);
