#pragma once

#include <QDialog>

class QListWidget;
class QTextBrowser;

// The rules of the game as Vennick plays them, the mouse and the keys: a
// window of its own beside the game, which goes on while it is open. The
// page is shown a section at a time: Up and Down walk the list of sections,
// and a screen reader reads the chosen one whole.
class CHowToPlayWnd : public QDialog {
    Q_OBJECT

public:
    explicit CHowToPlayWnd(QWidget* parent = nullptr);

    QListWidget* Sections() const { return sections; }
    // The chosen section's text.
    QTextBrowser* Browser() const { return browser; }

    struct Section {
        QString title;
        QString html;
    };
    // The page cut at its headings: the first section's title is the page's own.
    static QList<Section> SplitPage(const QString& page);

private:
    void ShowSection(int row);

    QListWidget* sections = nullptr;
    QTextBrowser* browser = nullptr;
    QList<Section> parts;
};
