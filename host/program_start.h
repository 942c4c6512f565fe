#pragma once

class QMainWindow;

// The program's library, libkestrum_program.so: App and what starts it. The
// program loads it while its splash paints and calls this once, on the
// window's thread, with the window showing the splash.
extern "C" void kestrum_program_start(QMainWindow* window);
using ProgramStart = decltype(&kestrum_program_start);
