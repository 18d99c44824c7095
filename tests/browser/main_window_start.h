// The program's main window for a test: made by the application, placed at the top left with
// the given size, created, and past its splash screen (which opened the first browser window).
#pragma once

class NewsReaderApp;
class NewsReaderMainWin;

NewsReaderMainWin* StartMainWindow(NewsReaderApp& app, int width, int height);
