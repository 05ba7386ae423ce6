#pragma once

#include "stats/Review.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// Tools > Review Game...: a game's decisions, a line each, beside the table
// and without blocking it. The review is worked out on a thread of its own
// with its own connection to the records; the window says "Reviewing..." until then.
class ReviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit ReviewWindow(QWidget* parent = nullptr);
    ~ReviewWindow() override;

    // Reviews a game of the records at `path`; a game id of 0 is the latest game.
    void Review(const QString& path, qint64 gameId);
    QListWidget* Lines() const { return lines; }
    QLabel* Title() const { return title; }
    bool Ready() const { return ready; }

    // The lines shown for a review: the title's words and one line a decision,
    // each with its mark in words.
    static QStringList ShownLines(const GameReview& review);

signals:
    void Reviewed();

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    void Show(const QString& heading, const GameReview& review, qint64 forRequest);

    QLabel* title = nullptr;
    QListWidget* lines = nullptr;
    QPushButton* closeButton = nullptr;
    qint64 request = 0;
    bool ready = false;
    class QThread* worker = nullptr;
};
