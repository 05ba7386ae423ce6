#include "support/TestMain.h"

#include "shell/GameApp.h"

#include <algorithm>
#include <climits>
#include <vector>

// Constant-initialised, so that it exists before any test file registers.
constinit static std::vector<std::pair<const QMetaObject*, std::function<int(int, char**)>>> registry;

bool RegisterTestClass(const QMetaObject& meta, std::function<int(int, char**)> run)
{
    registry.emplace_back(&meta, std::move(run));
    return true;
}

// Whether a class has a function named on the command line ("function" or
// "function:tag"); an option's value matches none.
static bool Named(const QMetaObject& meta, const std::vector<char*>& args)
{
    return std::any_of(args.begin() + 1, args.end(), [&meta](const char* arg) {
        return arg[0] != '-' && meta.indexOfSlot(QByteArray(arg).split(':').first() + "()") >= 0;
    });
}

bool AllowFunctionTime(std::chrono::milliseconds limit)
{
    // Qt Test reads its limit once, at the first test function of the run.
    if (limit > std::chrono::minutes(5) && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(std::min<qint64>(limit.count(), INT_MAX)));
    return true;
}

int main(int argc, char** argv)
{
    // Settings never touch the user's own: the whole run uses a fresh folder.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome.path());
    // Nor the kept game: the data folder is a fresh one as well.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());

    // The program's own application object, so its start-up can be tested too.
    CGameApp app(argc, argv);
    // Qt Test's crash handler can hang a process that runs several test
    // classes; without it a crash ends the run at once, reported by CTest
    // (and by the sanitizers' own handler in their build).
    std::vector<char*> args(argv, argv + argc);
    char noCrashHandler[] = "-nocrashhandler";
    args.push_back(noCrashHandler);
    // When no class has a function named, all run, and Qt Test says so of
    // any name it does not know.
    const bool anyNamed =
        std::any_of(registry.begin(), registry.end(), [&args](const auto& c) { return Named(*c.first, args); });
    int failed = 0;
    for (const auto& [meta, run] : registry)
        if (!anyNamed || Named(*meta, args))
            failed += run(static_cast<int>(args.size()), args.data()) != 0;
    return failed == 0 ? 0 : 1;
}
