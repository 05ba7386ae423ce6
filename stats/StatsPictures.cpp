/*
 * Draws the Statistics window's three pictures with QPainter and gives the same figures as lines
 * of text for the lists beside them. Each Paint function fills its area, puts a legend on the top
 * line, keeps room for labels at the left and below, and maps values into the plot with local x
 * and y lambdas; when the plot is too small it stops after the legend. StatsPicture keeps a copy
 * of the Statistics or the skill list it was given, sets its accessible name from them in
 * SetFigures or SetSkills, and calls update so that paintEvent redraws with the function its Kind
 * selects.
 */
#include "stats/StatsPictures.h"

#include "game/Quantity.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Fixed colours: the pictures read the same under every style and theme.
const QColor kBackground(255, 255, 255);
const QColor kInk(40, 40, 40);
const QColor kGrid(215, 215, 215);
const QColor kYou(30, 90, 200);
const QColor kOpponent(200, 50, 40);
const QColor kAllHands(150, 150, 150);
const QColor kChance(30, 150, 70);

constexpr int kMargin = 6;

// A total of zero or less gives a share of 0, so empty records draw no bars and read 0.0% instead
// of dividing by zero.
double Share(qint64 n, qint64 total)
{
    return total > 0 ? static_cast<double>(n) / static_cast<double>(total) : 0.0;
}

// A share as a per cent with one decimal; a share too small for it is not nought.
QString Percent(qint64 n, qint64 total)
{
    // Example: 1 hand in 5000 is 0.02%, which one decimal would show as 0.0, so it reads "under
    // 0.1%"; a count of 0 still reads "0.0%".
    const double percent = 100.0 * Share(n, total);
    return n > 0 && percent < 0.05 ? QStringLiteral("under 0.1%") : QString::number(percent, 'f', 1) + u'%';
}

// Keys run in one row from at, without wrapping: an 8-pixel square centred on the text line, then
// the text 12 pixels in, and the next key 14 pixels after the text's width.
void Legend(QPainter& painter, QPoint at, const QList<std::pair<QColor, QString>>& keys)
{
    const QFontMetrics metrics = painter.fontMetrics();
    int x = at.x();
    for (const auto& [colour, text] : keys) {
        painter.fillRect(QRect(x, at.y() + metrics.height() / 2 - 4, 8, 8), colour);
        painter.setPen(kInk);
        painter.drawText(QPoint(x + 12, at.y() + metrics.ascent()), text);
        x += 12 + metrics.horizontalAdvance(text) + 14;
    }
}

// A horizontal line across the plot at a score, with its name at the right.
void ScoreLine(QPainter& painter, QRect plot, double y, Qt::PenStyle style, const QString& name)
{
    // The name goes in a box 4 pixels right of the plot; PaintCourse keeps that room free by
    // taking the width of "double skunk" off the plot's right side.
    painter.setPen(QPen(kInk, 1, style));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.drawText(QRectF(plot.right() + 4, y - 8, 200, 16), Qt::AlignLeft | Qt::AlignVCenter, name);
}

} // namespace

void PaintCourse(QPainter& painter, QRect area, const QList<std::array<int, 2>>& course, int gameHole,
                 const QList<double>& chances)
{
    painter.fillRect(area, kBackground);
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    // The left margin fits the widest score label, "121", and the right margin the widest line
    // name.
    const int left = area.left() + kMargin + metrics.horizontalAdvance(QStringLiteral("121")) + 4;
    const int right = area.right() - kMargin - metrics.horizontalAdvance(QStringLiteral("double skunk")) - 4;
    const QRect plot(QPoint(left, area.top() + kMargin + line + 4), QPoint(right, area.bottom() - kMargin - line - 2));
    QList<std::pair<QColor, QString>> keys{{kYou, QStringLiteral("You")}, {kOpponent, QStringLiteral("Opponent")}};
    if (chances.size() >= 2)
        keys.append({kChance, QStringLiteral("Your chance")});
    Legend(painter, QPoint(left, area.top() + kMargin), keys);
    if (plot.width() < 20 || plot.height() < 20)
        return;

    // At least 1, so x never divides by zero when the course has only its start; with five entries
    // (the start and four deals) deal 4 lands on the plot's right edge.
    const int deals = std::max<int>(static_cast<int>(course.size()) - 1, 1);
    const auto x = [&](int deal) { return plot.left() + static_cast<double>(plot.width()) * deal / deals; };
    // Score 0 is at the bottom and gameHole at the top, so the hole's line runs along the plot's
    // top edge.
    const auto y = [&](int score) { return plot.bottom() - static_cast<double>(plot.height()) * score / gameHole; };

    painter.setPen(kInk);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // Quarters of the game: 30, 60, 90 of 121; 15, 30, 45 of 61.
    for (int score : {0, (gameHole - 1) / 4, (gameHole - 1) / 2, 3 * (gameHole - 1) / 4, gameHole})
        painter.drawText(QRectF(area.left(), y(score) - line / 2.0, left - area.left() - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(score));
    // Deal numbers, thinned out to fit.
    const int step = std::max(1, static_cast<int>(std::ceil(deals * (metrics.horizontalAdvance(QStringLiteral("00")) + 6.0) / plot.width())));
    // Example: 40 deals with "00" 14 pixels wide need 20 pixels each, 800 in all; in a 400-pixel
    // plot step is ceil(800 / 400) = 2 and every second deal is numbered.
    for (int deal = 0; deal <= deals; deal += step)
        painter.drawText(QRectF(x(deal) - 20, plot.bottom() + 2, 40, line), Qt::AlignHCenter | Qt::AlignTop, QString::number(deal));

    ScoreLine(painter, plot, y(gameHole), Qt::SolidLine, QString::number(gameHole));
    ScoreLine(painter, plot, y(SkunkScore(gameHole)), Qt::DashLine, QStringLiteral("skunk"));
    ScoreLine(painter, plot, y(DoubleSkunkScore(gameHole)), Qt::DotLine, QStringLiteral("double skunk"));

    // The axes, score labels and score lines are still drawn with only the start, so the empty
    // picture keeps its scale.
    if (course.size() < 2) {
        const QString none = QStringLiteral("No deal recorded yet");
        // The box is cleared first so the score lines under the centre do not run through the
        // notice.
        const QRect box = metrics.boundingRect(plot, Qt::AlignCenter, none).adjusted(-4, -2, 4, 2);
        painter.fillRect(box, kBackground);
        painter.setPen(kInk);
        painter.drawText(plot, Qt::AlignCenter, none);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The opponent, side 1, is drawn first so that the user's line lies on top where the two meet;
    // each score is clamped to 0..gameHole to stay inside the plot.
    for (int side = 1; side >= 0; --side) {
        QPainterPath path;
        for (int deal = 0; deal < course.size(); ++deal) {
            const QPointF point(x(deal), y(std::clamp(course[deal][static_cast<size_t>(side)], 0, gameHole)));
            deal == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        const QColor colour = side == 0 ? kYou : kOpponent;
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setBrush(colour);
        for (int deal = 0; deal < course.size(); ++deal)
            painter.drawEllipse(path.elementAt(deal), 2.5, 2.5);
    }
    if (chances.size() >= 2) {
        QPainterPath path;
        for (int deal = 0; deal < chances.size(); ++deal) {
            // A chance shares the x of the same deal; 0 sits on the bottom, 1 on the top and 0.5
            // halfway, clamped so that no value leaves the plot.
            const QPointF point(x(deal), plot.bottom() - plot.height() * std::clamp(chances[deal], 0.0, 1.0));
            deal == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        painter.setPen(QPen(kChance, 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    // Antialiasing is on only for the curves and dots; the axes and grid are drawn on whole
    // pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void PaintHandShares(QPainter& painter, QRect area, const std::array<qint64, kMaxHandCount + 1>& yours,
                     const std::array<qint64, kMaxHandCount + 1>& all)
{
    painter.fillRect(area, kBackground);
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    // The left margin fits the widest percent label drawn there.
    const int left = area.left() + kMargin + metrics.horizontalAdvance(QStringLiteral("00%")) + 4;
    const QRect plot(QPoint(left, area.top() + kMargin + line + 4), QPoint(area.right() - kMargin, area.bottom() - kMargin - line - 2));
    Legend(painter, QPoint(left, area.top() + kMargin), {{kYou, QStringLiteral("Your hands")}, {kAllHands, QStringLiteral("All hands")}});
    if (plot.width() < 60 || plot.height() < 20)
        return;

    qint64 yourTotal = 0, allTotal = 0;
    for (size_t p = 0; p <= kMaxHandCount; ++p)
        yourTotal += yours[p], allTotal += all[p];
    // The highest share in either series sets one scale for both, so their bars compare directly.
    double top = 0;
    for (size_t p = 0; p <= kMaxHandCount; ++p)
        top = std::max({top, Share(yours[p], yourTotal), Share(all[p], allTotal)});
    // The scale in whole fives of percent.
    const int topPercent = std::max(5, static_cast<int>(std::ceil(top * 100 / 5)) * 5);
    const auto y = [&](double s) { return plot.bottom() - plot.height() * s * 100 / topPercent; };

    painter.setPen(kGrid);
    for (int percent = 5; percent <= topPercent; percent += 5)
        painter.drawLine(QPointF(plot.left(), y(percent / 100.0)), QPointF(plot.right(), y(percent / 100.0)));
    // The labels a line apart at least: a tall scale (one hand recorded is
    // 100 %) in a short plot names every tenth percent or fewer.
    int labelStep = 5;
    // Each pass widens the step while labels at the current one would stand closer than a line;
    // example: a 100% scale in a 150-pixel plot with 15-pixel lines gives 750 < 1500, so 10, and
    // 1500 is not below 1500, so 10 stays.
    for (int wider : {10, 20, 25, 50})
        if (plot.height() * labelStep < line * topPercent)
            labelStep = wider;
    painter.setPen(kInk);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    for (int percent = 0; percent <= topPercent; percent += labelStep)
        painter.drawText(QRectF(area.left(), y(percent / 100.0) - line / 2.0, left - area.left() - 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(percent));

    // Each count from 0 to kMaxHandCount has a slot of equal width, holding two bars of 40% of it
    // side by side and centred: the user's, then all hands'. Example: a 20-pixel slot gives
    // 8-pixel bars starting 2 pixels in.
    const double slot = static_cast<double>(plot.width()) / (kMaxHandCount + 1);
    const double bar = std::max(1.0, std::floor(slot * 0.4));
    for (int p = 0; p <= kMaxHandCount; ++p) {
        const double x = plot.left() + slot * p + (slot - 2 * bar) / 2;
        const auto column = [&](double left0, double s, const QColor& colour) {
            const double height = plot.bottom() - y(s);
            // A share of 0 has no height and draws nothing, so a count nobody made leaves a gap
            // rather than a sliver.
            if (height > 0)
                painter.fillRect(QRectF(std::round(left0), std::round(plot.bottom() - height), bar, std::round(height)), colour);
        };
        column(x, Share(yours[static_cast<size_t>(p)], yourTotal), kYou);
        column(x + bar, Share(all[static_cast<size_t>(p)], allTotal), kAllHands);
        // Only every fifth count and the last one are numbered under the slots.
        if (p % 5 == 0 || p == kMaxHandCount)
            painter.drawText(QRectF(plot.left() + slot * p - 10, plot.bottom() + 2, slot + 20, line), Qt::AlignHCenter | Qt::AlignTop,
                             QString::number(p));
    }
}

void PaintSkill(QPainter& painter, QRect area, const QList<GameSkill>& skills, const QString& empty)
{
    painter.fillRect(area, kBackground);
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    // The left margin fits a label of the form "0.0".
    const int left = area.left() + kMargin + metrics.horizontalAdvance(QStringLiteral("0.0")) + 4;
    const QRect plot(QPoint(left, area.top() + kMargin + line + 4), QPoint(area.right() - kMargin, area.bottom() - kMargin - line - 2));
    Legend(painter, QPoint(left, area.top() + kMargin),
           {{kYou, QStringLiteral("Points lost a deal")}, {kInk, QStringLiteral("Average of %1").arg(kSkillAverage)}});
    if (plot.width() < 20 || plot.height() < 20)
        return;

    QList<double> values;
    for (const GameSkill& skill : skills)
        values.append(skill.skill);
    // The scale in whole points, one at least; the best play, 0, at the bottom.
    const double most = std::max(1.0, std::ceil(values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end())));
    // A line at each point, thinned out so that labels stand a line apart; the
    // top on a line.
    const int step = std::max(1, static_cast<int>(std::ceil(most * line / plot.height())));
    // Example: a highest loss of 7 with a step of 2 gives a top of 8, so the plot's top edge
    // carries a labelled line.
    const double top = std::ceil(most / step) * step;
    const auto y = [&](double lost) { return plot.bottom() - plot.height() * std::clamp(lost, 0.0, top) / top; };
    // The first and last games' dots clear of the edges.
    const int games = std::max<int>(static_cast<int>(values.size()) - 1, 1);
    const double inset = 5, span = plot.width() - 2 * inset;
    // A single game's dot sits at the plot's centre, since the spread has no width to use.
    const auto x = [&](qsizetype game) { return values.size() == 1 ? plot.center().x() : plot.left() + inset + span * double(game) / games; };

    for (int points = 0; points <= top; points += step) {
        // The zero line is drawn in ink as the baseline and the others in grid grey; each gets its
        // number at the left.
        painter.setPen(points == 0 ? kInk : kGrid);
        painter.drawLine(QPointF(plot.left(), y(points)), QPointF(plot.right(), y(points)));
        painter.setPen(kInk);
        painter.drawText(QRectF(area.left(), y(points) - line / 2.0, left - area.left() - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(points));
    }
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // With no games the scale of 0 to 1 is still drawn, and the caller's text stands in the
    // middle.
    if (values.isEmpty()) {
        painter.drawText(plot, Qt::AlignCenter, empty);
        return;
    }
    // The first and the last game's numbers below.
    painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width() / 2.0, line), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Game %1").arg(skills.first().game));
    if (skills.size() > 1)
        painter.drawText(QRectF(plot.center().x(), plot.bottom() + 2, plot.width() / 2.0, line), Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("Game %1").arg(skills.last().game));

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kYou);
    for (qsizetype game = 0; game < values.size(); ++game)
        painter.drawEllipse(QPointF(x(game), y(values[game])), 2.5, 2.5);
    // The average line uses the same x as the dots, one point for each value MovingAverage
    // returns, index by index.
    const QList<double> averages = MovingAverage(values, kSkillAverage);
    QPainterPath path;
    for (qsizetype game = 0; game < averages.size(); ++game) {
        const QPointF point(x(game), y(averages[game]));
        game == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    painter.setPen(QPen(kInk, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QStringList CourseLines(const QList<std::array<int, 2>>& course)
{
    QStringList lines;
    // Starts at 1 to skip course[0], the start at 0 to 0, so lines number the deals from 1; a
    // course of fewer than two entries gives no lines.
    for (qsizetype deal = 1; deal < course.size(); ++deal)
        lines.append(QStringLiteral("After deal %1: you %2, opponent %3").arg(deal).arg(course[deal][0]).arg(course[deal][1]));
    return lines;
}

QStringList HandShareLines(const std::array<qint64, kMaxHandCount + 1>& yours, const std::array<qint64, kMaxHandCount + 1>& all)
{
    qint64 yourTotal = 0, allTotal = 0;
    for (size_t p = 0; p <= kMaxHandCount; ++p)
        yourTotal += yours[p], allTotal += all[p];
    QStringList lines;
    // Counts no hand can make (19, 25 to 27) are left out.
    for (size_t p = 0; p <= kMaxHandCount; ++p)
        if (all[p] > 0)
            lines.append(QStringLiteral("%1: %2 of your hands, %3 of all hands")
                             .arg(Quantity(static_cast<qint64>(p), "point", "points"), Percent(yours[p], yourTotal), Percent(all[p], allTotal)));
    return lines;
}

StatsPicture::StatsPicture(Kind k, QWidget* parent)
    : QWidget(parent)
    , kind(k)
{
    // Expanding both ways, so the pictures share the window's spare room, but never smaller than
    // 240 by 140.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 140);
}

void StatsPicture::SetSkills(const QList<GameSkill>& s, const QString& empty)
{
    // Kept for paintEvent: the games to plot and the text drawn while there are none.
    skills = s;
    noSkills = empty;
    setAccessibleName(skills.isEmpty() ? QStringLiteral("Your skill: %1").arg(empty)
                                       : QStringLiteral("Your skill over the last %1: points lost a deal by your decisions, with the average of %2")
                                             .arg(Quantity(skills.size(), "game", "games")).arg(kSkillAverage));
    update();
}

void StatsPicture::SetFigures(const Statistics& f)
{
    figures = f;
    if (kind == Kind::Course) {
        const auto& last = figures.lastGameCourse.isEmpty() ? std::array<int, 2>{0, 0} : figures.lastGameCourse.last();
        setAccessibleName(figures.lastGameCourse.isEmpty()
                              ? QStringLiteral("The last game: none recorded")
                              : QStringLiteral("The last game, %1: you %2, the opponent %3 after %4")
                                    .arg(figures.lastGameOutcome).arg(last[0]).arg(last[1])
                                    .arg(Quantity(figures.lastGameCourse.size() - 1, "deal", "deals")));
        // The chances' line read deal by deal.
        QStringList chances;
        // From deal 1, matching CourseLines; the start's chance is not read out.
        for (qsizetype deal = 1; deal < figures.lastGameChances.size(); ++deal)
            chances.append(QStringLiteral("Your chance after deal %1: %2%.").arg(deal).arg(std::lround(100.0 * figures.lastGameChances[deal])));
        setAccessibleDescription(chances.join(u' '));
    } else if (kind == Kind::HandShares) {
        // The count of hands of at least 0 points is used as the number of the user's hands in the
        // name.
        const qint64 hands = figures.HandsOfAtLeast(0);
        setAccessibleName(QStringLiteral("Hand counts: the share of each count from 0 to 29 in your %1 beside all hands")
                              .arg(Quantity(hands, "hand", "hands")));
    }
    update();
}

QSize StatsPicture::sizeHint() const
{
    // The list of its figures below it takes some of the height.
    return QSize(360, 150);
}

void StatsPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Course and HandShares pictures draw the figures from SetFigures; the Skill kind falls to the
    // last branch and draws what SetSkills stored. The all-hands bars come from AllHandCounts at
    // each paint.
    if (kind == Kind::Course)
        PaintCourse(painter, rect(), figures.lastGameCourse, figures.lastGameLength, figures.lastGameChances);
    else if (kind == Kind::HandShares)
        PaintHandShares(painter, rect(), figures.handCounts, AllHandCounts());
    else
        PaintSkill(painter, rect(), skills, noSkills);
}
