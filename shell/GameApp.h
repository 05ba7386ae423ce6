#pragma once

#include <QApplication>

#include <future>
#include <memory>

class CMainFrame;

// The application: creates the frame and keeps it for the life of the process.
class CGameApp : public QApplication {
    Q_OBJECT

public:
    CGameApp(int& argc, char** argv);
    ~CGameApp() override;

    bool InitInstance();
    // Does the work the window would otherwise wait for that needs no
    // application: starts reading the system's font configuration on a thread
    // of its own, to run while the application is made, and decodes the
    // bitmaps. Called before the application is made, on the thread that makes it.
    static std::future<void> StartPreparing();
    CMainFrame* MainFrame() const { return mainFrame.get(); }

private:
    std::unique_ptr<CMainFrame> mainFrame;
};
