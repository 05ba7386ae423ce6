#pragma once

#include <QApplication>

#include <memory>

class CMainFrame;

// The application: creates the frame and keeps it for the life of the process.
class CGameApp : public QApplication {
    Q_OBJECT

public:
    CGameApp(int& argc, char** argv);
    ~CGameApp() override;

    bool InitInstance();
    // Reads the system's font configuration, which the window's first text
    // would otherwise wait for. Thread-safe: main runs it on a thread while
    // the application is made.
    static void PrepareFonts();
    CMainFrame* MainFrame() const { return mainFrame.get(); }

private:
    std::unique_ptr<CMainFrame> mainFrame;
};
