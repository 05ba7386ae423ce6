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
    // Work the window would otherwise wait for that needs no application:
    // reading the system's font configuration and decoding the bitmaps.
    // Thread-safe: main runs it on a thread while the application is made.
    static void PrepareStart();
    CMainFrame* MainFrame() const { return mainFrame.get(); }

private:
    std::unique_ptr<CMainFrame> mainFrame;
};
