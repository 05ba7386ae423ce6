#include "shell/GameApp.h"

#include "accessibility/TableAccessible.h"
#include "shell/MainFrame.h"
#include "stats/Statistics.h"
#include "store/Database.h"
#include "store/GameKeeper.h"

#include <QAccessible>
#include <QIcon>

#include <thread>

#ifdef VENNICK_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// Reading the system's font configuration (a few milliseconds of XML) is the
// longest single step of a start. It runs on a thread of its own from the
// process's first moment, while Qt is set up and the kept game's file is
// opened; Qt then finds it done. Without fontconfig, Qt reads what it needs.
std::thread fontConfigReader;

int& ReadFontConfigMeanwhile(int& argc)
{
#ifdef VENNICK_FONTCONFIG
    if (!fontConfigReader.joinable())
        fontConfigReader = std::thread([] { FcInit(); });
#endif
    return argc;
}

void AwaitFontConfig()
{
    if (fontConfigReader.joinable())
        fontConfigReader.join();
}

} // namespace

CGameApp::CGameApp(int& argc, char** argv)
    : QApplication(ReadFontConfigMeanwhile(argc), argv)
{
    setApplicationName(QStringLiteral("Vennick"));
    setOrganizationName(QStringLiteral("Quorvan"));
    // The project's version, from the build (CMake's project()).
    setApplicationVersion(QStringLiteral(VENNICK_VERSION));
    QIcon icon;
    for (int size : {16, 32, 256})
        icon.addFile(QStringLiteral(":/icons/vennick-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    // Costs nothing until a screen reader asks for the game window.
    QAccessible::installFactory(TableAccessibleFactory);
}

CGameApp::~CGameApp()
{
    AwaitFontConfig();
}

bool CGameApp::InitInstance()
{
    // The game in progress is kept from one run to the next; its file is
    // opened while the fonts are still being read, before the first text.
    KeptFile kept = OpenKeptFile(GameDatabase::DefaultPath());
    AwaitFontConfig();
    mainFrame = std::make_unique<CMainFrame>();
    mainFrame->Board()->KeepGame(std::move(kept));
    // The records' rows are checked meanwhile, for the Statistics window.
    BeginRecordsCheck(GameDatabase::DefaultPath());
    mainFrame->show();
    mainFrame->Board()->setFocus();
    return true;
}
