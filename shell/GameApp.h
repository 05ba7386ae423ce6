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
    // Starts on a thread of its own the work the window would otherwise wait
    // for that needs no application (reading the system's font configuration,
    // decoding the bitmaps), to run while the application is made. Called
    // before the application is made, on the thread that makes it.
    static std::future<void> StartPreparing();
    CMainFrame* MainFrame() const { return mainFrame.get(); }

private:
    std::unique_ptr<CMainFrame> mainFrame;
};
