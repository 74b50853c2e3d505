#pragma once

class QApplication;

// The program's main routine: splash, main window, message loop.
int runQuenmar2000(int argc, char* argv[]);
// The font and Korean texts of Qt's own buttons and dialogs, for this
// program and the tools installed beside it.
void prepareKoreanApplication(QApplication& app);
