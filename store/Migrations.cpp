#include "store/Database.h"
#include "store/Records.h"

// Each step takes the schema from the version before it to its own; a step is
// never changed once released, a change is a new step at the end.
const std::vector<Migration>& Migrations()
{
    static const std::vector<Migration> steps = {
        // The game in progress: one row per kept field, and the log's lines.
        {1, {QStringLiteral("CREATE TABLE kept_game (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID"),
             QStringLiteral("CREATE TABLE kept_log (line INTEGER PRIMARY KEY NOT NULL, text TEXT NOT NULL)")}},
        // The records of games and deals (store/Records.cpp).
        {kRecordsSchemaVersion, RecordTableStatements()},
        {kGameLengthSchemaVersion, GameLengthStatements()},
        {kClaimsSchemaVersion, ClaimsStatements(), MendClaims},
        {kDecisionsSchemaVersion, DecisionsStatements()},
    };
    return steps;
}

int SchemaVersion()
{
    return Migrations().empty() ? 0 : Migrations().back().version;
}
