#pragma once

#include "stats/ReviewedGames.h"
#include "stats/Statistics.h"

#include <QWidget>

class QPainter;

// The last game's course: both scores after each deal, with the game's hole
// (121 or 61) and its skunk lines marked. course[0] is the start, 0 to 0.
// With chances, the user's chance after each deal as a line of its own, from
// 0% at the bottom to 100% at the top.
void PaintCourse(QPainter& painter, QRect area, const QList<std::array<int, 2>>& course, int gameHole,
                 const QList<double>& chances = {});

// The share of each count 0..29 among the user's hands, beside its share
// among all hands.
void PaintHandShares(QPainter& painter, QRect area, const std::array<qint64, kMaxHandCount + 1>& yours,
                     const std::array<qint64, kMaxHandCount + 1>& all);

// The user's skill in each game, oldest first (points lost by decisions a
// deal, 0 at the bottom), with its moving average; empty says what is shown
// while there are none.
void PaintSkill(QPainter& painter, QRect area, const QList<GameSkill>& skills, const QString& empty);

// The same figures in words, a line each: "After deal 3: you 45, opponent
// 38"; "7 points: 8.1% of your hands, 6.6% of all hands".
QStringList CourseLines(const QList<std::array<int, 2>>& course);
QStringList HandShareLines(const std::array<qint64, kMaxHandCount + 1>& yours, const std::array<qint64, kMaxHandCount + 1>& all);

// A picture of the Statistics window; its accessible name says what it shows.
class StatsPicture : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Course, HandShares, Skill };
    StatsPicture(Kind kind, QWidget* parent = nullptr);
    void SetFigures(const Statistics& figures);
    // A skill picture's games, or while there are none what it says instead.
    void SetSkills(const QList<GameSkill>& skills, const QString& empty);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind;
    Statistics figures;
    QList<GameSkill> skills;
    QString noSkills;
};
