#pragma once

#include "stats/CsvExport.h"
#include "stats/Statistics.h"

#include <QHash>
#include <QWidget>

#include <functional>

class GameBoard;
class QLabel;
class QListWidget;
class QPushButton;
class StatsPicture;

// Tools > Statistics...: every figure of the records, beside the game and
// without blocking it. Each figure is a label that Tab reaches and a screen
// reader reads whole ("Games won: 12"); the window follows the records while
// it is open.
class StatisticsWindow : public QWidget {
    Q_OBJECT

public:
    explicit StatisticsWindow(GameBoard& board, QWidget* parent = nullptr);

    // Reads the records again and shows them.
    void Refresh();
    const Statistics& Figures() const { return figures; }
    // The label of a figure by its name ("Games won"), or null.
    QLabel* Figure(const QString& name) const { return labels.value(name); }
    QLabel* Notice() const { return notice; }
    // The pictures' figures in words.
    QListWidget* CourseList() const { return courseList; }
    QListWidget* ShareList() const { return shareList; }
    QPushButton* ResetButton() const { return resetButton; }
    QPushButton* ExportButton() const { return exportButton; }

    // How Export asks for the kind and the file; tests answer in their place.
    // An empty path cancels.
    std::function<bool(CsvKind&, QString&)> askExport;

    void OnReset();
    void OnExport();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* AddFigure(class QGridLayout* grid, const QString& name, int row, int column);
    void SetFigure(const QString& name, const QString& value);
    bool AskExport(CsvKind& kind, QString& path);
    // What Reset or Export did, seen and heard.
    void SayDone(const QString& what);

    GameBoard& board;
    Statistics figures;
    QHash<QString, QLabel*> labels;
    QLabel* notice = nullptr;
    QLabel* averagesTitle = nullptr;
    StatsPicture* course = nullptr;
    StatsPicture* shares = nullptr;
    QListWidget* courseList = nullptr;
    QListWidget* shareList = nullptr;
    class QScrollArea* figuresArea = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* exportButton = nullptr;
    bool refreshPending = false;
};
