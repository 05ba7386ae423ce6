#pragma once

#include <random>

// Figures for the records and the Statistics window: 10,000 games of about
// nine deals each are made in a database, then the window's opening and the
// writing of one more deal's row within an action are timed. Needs a
// QApplication.
void RunStatsBench();

class QSqlDatabase;
// The 10,000 games of records that bench writes, into db (schema current).
long long MakeRecords(const QSqlDatabase& db, std::mt19937& random);
