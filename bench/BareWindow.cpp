// The yardstick of start-up: a Qt window with nothing in it (or, with "text",
// one line of text), linked against Qt Widgets alone, as large as the game's
// window (its first argument, "<width>x<height>"). It prints the moment its
// first paint is done on the steady clock, in nanoseconds, and ends.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>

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
        }
        painted = true;
    }

public:
    bool painted = false;

private:
    bool text;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int width = 480, height = 600;
    if (argc >= 2)
        std::sscanf(argv[1], "%dx%d", &width, &height);
    BareWindow window(argc == 3 && std::strcmp(argv[2], "text") == 0);
    window.resize(width, height);
    window.show();
    while (!window.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return 0;
}
