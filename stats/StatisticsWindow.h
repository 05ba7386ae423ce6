#pragma once

#include "stats/CsvExport.h"
#include "stats/ReviewedGames.h"
#include "stats/Statistics.h"

#include <QHash>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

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
    ~StatisticsWindow() override;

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
    // The games recorded with their decisions, newest first, each item's data
    // its game's id, and the button that reviews the chosen one.
    QListWidget* GamesList() const { return gamesList; }
    QPushButton* ReviewButton() const { return reviewButton; }
    // The user's skill game by game in words, and whether it has been worked out.
    QListWidget* SkillList() const { return skillList; }
    bool SkillsReady() const { return skillsReady; }
    const QList<GameSkill>& Skills() const { return skills; }

    // Opens the review of a game by its id; the main frame answers with its
    // review window.
    std::function<void(qint64)> openReview;

    // How Export asks for the kind and the file; tests answer in their place.
    // An empty path cancels.
    std::function<bool(CsvKind&, QString&)> askExport;

    void OnReset();
    void OnExport();
    void OnReviewGame();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* AddFigure(class QGridLayout* grid, const QString& name, int row, int column);
    void SetFigure(const QString& name, const QString& value);
    bool AskExport(CsvKind& kind, QString& path);
    // What Reset or Export did, seen and heard.
    void SayDone(const QString& what);
    void RefreshGames(const QSqlDatabase* db);
    // Works the skills out on a thread of their own; shown when they come.
    void StartSkills();
    // Before they are ready, that they are being worked out.
    void ShowSkills(const QList<GameSkill>& found, bool ready);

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

    QListWidget* gamesList = nullptr;
    QPushButton* reviewButton = nullptr;
    StatsPicture* skillPicture = nullptr;
    QListWidget* skillList = nullptr;
    QList<GameSkill> skills;
    bool skillsReady = false;
    bool skillsPending = false;  // asked again while being worked out
    qint64 skillRequest = 0;
    class QThread* skillWorker = nullptr;
    std::shared_ptr<std::atomic<bool>> stopSkills = std::make_shared<std::atomic<bool>>(false);
};
