#pragma once

#include <QSqlDatabase>
#include <QString>

// What an export writes: the games, the deals, or both in one file whose
// first column, kind, says "game" or "deal".
enum class CsvKind { Games, Deals, Both };

// Writes the records as comma-separated values with a header line (times in
// UTC, "2026-12-07 15:30:00"), whole or not at all; the reason on failure,
// the rows written (the header apart) on success.
// Beside it, always, the file of every decision the review weighs (see
// DecisionsPath), its rows in decisionRows.
bool ExportCsv(const QSqlDatabase& db, CsvKind kind, const QString& path, QString* error = nullptr, int* rows = nullptr,
               int* decisionRows = nullptr);
// The decisions file written beside path: "games.csv" gives "games-decisions.csv".
QString DecisionsPath(const QString& path);
// The decisions file's columns.
QStringList DecisionColumns();

// A header's columns for a kind, in the file's order.
QStringList CsvColumns(CsvKind kind);
