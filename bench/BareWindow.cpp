// The yardsticks of start-up, linked against Qt Widgets alone, each as large
// as the game's window (the first argument, "<width>x<height>"):
//   (nothing)                          a window with nothing in it;
//   text                               the same window with one line of text;
//   furnished <pixels> <lines>         the game's furniture and none of its work:
//                                      its menu bar, a status line, its six
//                                      buttons and a log of that many lines,
//                                      in text of that many pixels as the
//                                      game's own, on a plain green table.
// Each prints the moment its first paint is done on the steady clock, in
// nanoseconds, and ends.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(bool withText)
        : text(withText)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (text) {
            QPainter painter(this);
            painter.drawText(8, 20, QStringLiteral("Click Deal to start a new game."));
        } else if (table) {
            QPainter(this).fillRect(rect(), QColor(0, 128, 0));
        }
        painted = true;
    }

public:
    bool painted = false;
    bool table = false;

private:
    bool text;
};

// The frame the game builds around its table, with the same widgets.
void Furnish(QMainWindow& frame, BareWindow& table, int width, int pixels, int lines)
{
    frame.menuBar()->addAction(QStringLiteral("&New"));
    QMenu* tools = frame.menuBar()->addMenu(QStringLiteral("&Tools"));
    for (const char* entry : {"&About Vennick...", "&Options...", "&Statistics...", "E&xit"})
        tools->addAction(QString::fromLatin1(entry));
    QMenu* help = frame.menuBar()->addMenu(QStringLiteral("&Help"));
    for (const char* entry : {"&How to Play", "H&int"})
        help->addAction(QString::fromLatin1(entry));
    frame.statusBar()->addWidget(new QLabel(QStringLiteral("Select two cards for the crib, then click Send To Crib.")), 1);
    frame.statusBar()->setSizeGripEnabled(false);

    QFont font = table.font();
    font.setPixelSize(pixels);
    const char* captions[] = {"Deal", "Send To Crib", "Score Player's Hand", "Score Opponent's Hand", "Score Crib", "Ok"};
    for (const char* caption : captions) {
        auto* button = new QPushButton(QString::fromLatin1(caption), &table);
        button->setFont(font);
        button->setGeometry(width / 4, pixels * 20, width / 2, pixels * 3 / 2);
        button->setVisible(caption == captions[0]);
    }
    auto* log = new QListWidget(&table);
    log->setFont(font);
    log->setWordWrap(true);
    log->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    log->setGeometry(pixels / 3, pixels * 22, width - pixels * 2 / 3, pixels * 11 / 2);
    const char* said[] = {"Shuffling...", "Opponent's Crib.", "You peg 2 for your hand.", "Opponent pegs 12 for his hand.",
                          "You peg 7 for the crib.", "Opponent says Go. You peg 1 for the go."};
    for (int i = 0; i < lines; ++i)
        log->addItem(QString::fromLatin1(said[i % std::size(said)]));
    // At its end once laid out, as the game's log is.
    QScrollBar* scroll = log->verticalScrollBar();
    QObject::connect(scroll, &QScrollBar::rangeChanged, scroll, [scroll](int, int maximum) { scroll->setValue(maximum); });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int width = 480, height = 600;
    if (argc >= 2)
        std::sscanf(argv[1], "%dx%d", &width, &height);
    std::unique_ptr<QMainWindow> frame;
    BareWindow* window = nullptr;
    if (argc == 5 && std::strcmp(argv[2], "furnished") == 0) {
        frame = std::make_unique<QMainWindow>();
        window = new BareWindow(false);
        window->table = true;
        frame->setCentralWidget(window);  // owned by the frame
        Furnish(*frame, *window, width, std::max(1, std::atoi(argv[3])), std::max(0, std::atoi(argv[4])));
        frame->resize(width, height);
        frame->show();
    } else {
        window = new BareWindow(argc == 3 && std::strcmp(argv[2], "text") == 0);
        window->resize(width, height);
        window->show();
    }
    while (!window->painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (!frame)
        delete window;
    return 0;
}
