#include "shell/GameApp.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <future>
#include <mutex>
#include <utility>

namespace {

// The exit status for a command line the program does not understand.
constexpr int kUsageError = 2;

void DescribeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Cribbage against the computer."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// Whether a parsed command line asks for the help or the version.
bool AsksForText(const QCommandLineParser& parser)
{
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))
           || parser.isSet(QStringLiteral("version"));
}

// Whether the command line asks for the help or the version and nothing else
// the parser does not know, looked at before Qt takes its own options out.
bool AsksOnlyForText(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    DescribeOptions(parser);
    return parser.parse(arguments) && AsksForText(parser);
}

// Qt's messages while the application is made (a warning that XDG_RUNTIME_DIR
// is unset, as under sudo or in CI) wait until the command line is read: the
// help, the version and a usage error print only themselves.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::mutex heldMutex;
QList<HeldMessage> held;
QtMessageHandler qtHandler = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // A fatal message ends the program: said at once.
    if (type == QtFatalMsg)
        return qtHandler(type, context, text);
    const std::scoped_lock lock(heldMutex);
    held.append({type, QByteArray(context.category), text});
}

// Qt's own handler again, after the held messages are said or dropped.
void ReleaseMessages(bool say)
{
    qInstallMessageHandler(qtHandler);
    const std::scoped_lock lock(heldMutex);
    for (const HeldMessage& message : std::exchange(held, {}))
        if (say)
            qtHandler(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()), message.text);
}

} // namespace

int main(int argc, char** argv)
{
    // The help and the version are text for the terminal: no display is needed
    // for them, so they work over ssh and in scripts as well.
    if (AsksOnlyForText(argc, argv))
        qputenv("QT_QPA_PLATFORM", "minimal");
    qtHandler = qInstallMessageHandler(HoldMessage);
    std::future<void> prepared = CGameApp::StartPreparing();
    CGameApp app(argc, argv);
    prepared.wait();

    // Qt's own options (-platform, -style, ...) are gone from the arguments by now.
    QCommandLineParser parser;
    DescribeOptions(parser);
    const QStringList arguments = QCoreApplication::arguments();
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("vennick"))).fileName();
    QString error;
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    ReleaseMessages(error.isEmpty() && !AsksForText(parser));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", qPrintable(program),
                     qPrintable(error), qPrintable(program));
        return kUsageError;
    }
    // Prints the help or the version and ends the program when asked.
    parser.process(arguments);

    if (!app.InitInstance())
        return 1;
    return CGameApp::exec();
}
