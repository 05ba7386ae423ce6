#include "shell/GameApp.h"

#include "accessibility/TableAccessible.h"
#include "presentation/ImageHolder.h"
#include "shell/MainFrame.h"
#include "stats/Statistics.h"
#include "store/Database.h"
#include "store/GameKeeper.h"

#include <QAccessible>
#include <QEvent>
#include <QIcon>
#include <QThread>
#include <QTimer>

#ifdef VENNICK_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <functional>
#include <future>

namespace {

// Runs a task in the event loop's turn after the widget's first paint.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> work)
        : QObject(widget)
        , task(std::move(work))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, task);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> task;
};

} // namespace

CGameApp::CGameApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vennick"));
    setOrganizationName(QStringLiteral("Quorvan"));
    // The project's version, from the build (CMake's project()).
    setApplicationVersion(QStringLiteral(VENNICK_VERSION));
    // Costs nothing until a screen reader asks for the game window.
    QAccessible::installFactory(TableAccessibleFactory);
}

CGameApp::~CGameApp() = default;

std::future<void> CGameApp::StartPreparing()
{
#ifdef VENNICK_FONTCONFIG
    // Parsing the configuration and mapping its caches takes a few
    // milliseconds; Qt's own first call then finds it done.
    std::future<void> fonts = std::async(std::launch::async, [] { FcInit(); });
#else
    std::future<void> fonts = std::async(std::launch::deferred, [] {});
#endif
    // On this thread and before the application: Qt's image readers look up
    // the plugin paths, which making the application resets without a lock,
    // so decoding beside it is not safe.
    DecodeBitmaps();
    return fonts;
}

bool CGameApp::InitInstance()
{
    // The game in progress is kept from one run to the next; its file is
    // opened on a thread of its own while the window is made, then handed over.
    std::future<KeptFile> opening = std::async(std::launch::async, [path = GameDatabase::DefaultPath(), thread = QThread::currentThread()] {
        KeptFile kept = OpenKeptFile(path);
        kept.database->MoveToThread(thread);
        return kept;
    });
    mainFrame = std::make_unique<CMainFrame>();
    mainFrame->Board()->KeepGame(opening.get());
    // Once the game is on the screen: the window's icon (reading it loads
    // Qt's image plugins) and the records' rows, checked on a thread for the
    // Statistics window. The start waits for neither.
    new AfterFirstPaint(mainFrame->Board(), [] {
        QIcon icon;
        for (int size : {16, 32, 256})
            icon.addFile(QStringLiteral(":/icons/vennick-%1.png").arg(size), QSize(size, size));
        setWindowIcon(icon);
        BeginRecordsCheck(GameDatabase::DefaultPath());
    });
    connect(this, &QCoreApplication::aboutToQuit, mainFrame->Board(), &GameBoard::EndUnkeptGame);
    mainFrame->show();
    mainFrame->Board()->setFocus();
    return true;
}
