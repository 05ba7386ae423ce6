#include "stats/CsvExport.h"

#include "stats/Review.h"
#include "store/Records.h"

#include <QDateTime>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

bool IsTime(const QString& column)
{
    return column == QLatin1String("started") || column == QLatin1String("ended");
}

// A field as a spreadsheet reads it: quoted when it holds a comma, a quote or
// a line break, its quotes doubled.
QString Field(const QVariant& value, const QString& column)
{
    if (value.isNull())
        return {};
    bool whole = false;
    const qint64 seconds = value.toLongLong(&whole);
    QString text = IsTime(column) && whole
        ? QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        : value.toString();
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

QString Line(const QStringList& fields)
{
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

// The rows of a table in the file's columns; a column the table lacks stays empty.
// False, with the reason, when a row could not be read or written.
bool WriteRows(QSaveFile& file, const QSqlDatabase& db, const QString& sql, const QStringList& columns, const QString& kind,
               QString& why, int& written)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        why = query.lastError().text();
        return false;
    }
    const QSqlRecord record = query.record();
    QList<int> indexes;
    for (const QString& column : columns)
        indexes.append(column == QLatin1String("kind") ? -2 : record.indexOf(column));
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < columns.size(); ++i)
            fields.append(indexes[i] == -2 ? kind : indexes[i] < 0 ? QString() : Field(query.value(indexes[i]), columns[i]));
        if (file.write(Line(fields).toUtf8()) < 0)
            return false;
        ++written;
    }
    // A read that failed halfway ends the rows as the last one would.
    why = query.lastError().text();
    return !query.lastError().isValid();
}

// Each decision of every game, as the review weighs it.
bool WriteDecisions(QSaveFile& file, const QSqlDatabase& db, QString& why, int& written)
{
    if (file.write(Line(DecisionColumns()).toUtf8()) < 0)
        return false;
    QSqlQuery ids(db);
    ids.setForwardOnly(true);
    if (!ids.exec(QStringLiteral("SELECT DISTINCT game_id FROM deals WHERE play IS NOT NULL ORDER BY game_id"))) {
        why = ids.lastError().text();
        return false;
    }
    while (ids.next()) {
        const qint64 id = ids.value(0).toLongLong();
        for (const Decision& d : ReviewGame(db, id).decisions) {
            const QStringList fields = {QString::number(id), QString::number(d.deal), KindWords(d.kind), Field(d.cards, {}),
                                        Field(d.chosen, {}), Field(d.best, {}), QString::number(d.cost, 'f', 2)};
            if (file.write(Line(fields).toUtf8()) < 0)
                return false;
            ++written;
        }
    }
    why = ids.lastError().text();
    return !ids.lastError().isValid();
}

} // namespace

QString DecisionsPath(const QString& path)
{
    const bool csv = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    return (csv ? path.chopped(4) : path) + QStringLiteral("-decisions") + (csv ? path.right(4) : QStringLiteral(".csv"));
}

QStringList DecisionColumns()
{
    return {QStringLiteral("game"), QStringLiteral("deal"), QStringLiteral("kind"), QStringLiteral("cards"),
            QStringLiteral("chosen"), QStringLiteral("best"), QStringLiteral("cost")};
}

QStringList CsvColumns(CsvKind kind)
{
    if (kind == CsvKind::Games)
        return GameColumns();
    if (kind == CsvKind::Deals)
        return DealColumns();
    // Both: the columns of either table once, the shared ones (id, ended and
    // the scores) meaning the same for both.
    QStringList columns = QStringList{QStringLiteral("kind")} + GameColumns();
    for (const QString& column : DealColumns())
        if (!columns.contains(column))
            columns.append(column);
    return columns;
}

bool ExportCsv(const QSqlDatabase& db, CsvKind kind, const QString& path, QString* error, int* rows, int* decisionRows)
{
    int written = 0;
    QSaveFile file(path);
    const QStringList columns = CsvColumns(kind);
    QString why;  // a read's failure; the file's own is the file's
    bool done = file.open(QIODevice::WriteOnly) && file.write(Line(columns).toUtf8()) >= 0;
    if (done && kind == CsvKind::Games)
        done = WriteRows(file, db, QStringLiteral("SELECT * FROM games ORDER BY id"), columns, {}, why, written);
    else if (done && kind == CsvKind::Deals)
        done = WriteRows(file, db, QStringLiteral("SELECT * FROM deals ORDER BY game_id, number, id"), columns, {}, why, written);
    else if (done) {
        // Each game followed by its deals.
        QSqlQuery ids(db);
        done = ids.exec(QStringLiteral("SELECT id FROM games UNION SELECT game_id FROM deals ORDER BY 1"));
        while (done && ids.next()) {
            const qint64 id = ids.value(0).toLongLong();
            done = WriteRows(file, db, QStringLiteral("SELECT * FROM games WHERE id = %1").arg(id), columns, QStringLiteral("game"), why, written)
                && WriteRows(file, db, QStringLiteral("SELECT * FROM deals WHERE game_id = %1 ORDER BY number, id").arg(id), columns,
                             QStringLiteral("deal"), why, written);
        }
        // The list of games may fail as well, at once or halfway.
        if (ids.lastError().isValid()) {
            done = false;
            why = ids.lastError().text();
        }
    }
    // The decisions beside it, whole as well; the records file is kept only
    // once both are written.
    QSaveFile decisions(DecisionsPath(path));
    int decided = 0;
    QString decisionsWhy;
    const bool decisionsDone = done && decisions.open(QIODevice::WriteOnly) && WriteDecisions(decisions, db, decisionsWhy, decided);
    const bool decisionsKept = decisionsDone && decisions.commit();
    if (decisionsKept && file.commit()) {
        if (rows)
            *rows = written;
        if (decisionRows)
            *decisionRows = decided;
        return true;
    }
    if (error)
        *error = !why.isEmpty()                   ? why
            : !done || decisionsKept              ? file.errorString()
            : !decisionsWhy.isEmpty()             ? decisionsWhy
                                                  : decisions.errorString();
    file.cancelWriting();
    decisions.cancelWriting();
    return false;
}
