// The main window of a test's application, made and shown at the top left of the screen.
#pragma once

class TApplication;
class TWindow;

void ShowMainWindow(TApplication& app, TWindow* window, int width, int height);
