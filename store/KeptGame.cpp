#include "game/GameBoard.h"
#include "store/Database.h"

GameBoard::Action::Action(GameBoard& b)
    : board(b)
{
    ++board.actionDepth;
}

GameBoard::Action::~Action()
{
    if (--board.actionDepth == 0)
        board.EndAction();
}

void GameBoard::KeepGame(const QString& path)
{
    database = std::make_unique<GameDatabase>();
    database->Open(path);
}

GameDatabase* GameBoard::ActionDatabase()
{
    if (actionDepth == 0 || !database || !database->Join())
        return nullptr;
    return database.get();
}

void GameBoard::EndAction()
{
    if (database)
        database->Commit();
}
