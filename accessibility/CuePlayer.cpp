#include "accessibility/CuePlayer.h"

#include "accessibility/CueSounds.h"
#include "game/GameBoard.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QTimerEvent>

namespace {

// As tools/vennick_soundgen writes them, in the order of GameBoard::Cue.
const char* const kCueFiles[] = {"you-lay", "opponent-lays", "points", "your-turn", "game-over"};
constexpr int kWavHeader = 44;
constexpr int kBytesPerSecond = 22050 * 2;
// A breath between two cues, so that they are heard as two.
constexpr int kGapMs = 40;
// More than this many waiting cues are of moments long past: dropped.
constexpr int kMostWaiting = 6;

// The sounds module: beside the program in the build, in the program's own
// library folder when installed, one folder up for the tests and the bench.
MakeCueSounds LoadCueSounds()
{
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& folder : {here, here + QStringLiteral("/" VENNICK_MODULE_DIR), here + QStringLiteral("/..")}) {
        QLibrary module(folder + QStringLiteral("/vennick_sounds"));
        if (auto make = reinterpret_cast<MakeCueSounds>(module.resolve(VENNICK_CUE_SOUNDS_ENTRY)))
            return make;
    }
    qWarning("vennick: the sounds module was not found: the game plays without sounds");
    return nullptr;
}

} // namespace

CuePlayer::CuePlayer(QObject* parent)
    : QObject(parent)
{
    QStringList sources;
    for (int i = 0; i < kCueCount; ++i) {
        const QString file = QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(kCueFiles[i]));
        lengthMs[i] = static_cast<int>(std::max<qint64>(QFile(file).size() - kWavHeader, 0) * 1000 / kBytesPerSecond);
        sources.append(QStringLiteral("qrc") + file);
    }
    static const MakeCueSounds make = LoadCueSounds();
    if (make != nullptr)
        sounds = make(this, sources);
}

void CuePlayer::Play(int cue)
{
    if (cue < 0 || cue >= kCueCount || waiting.size() >= kMostWaiting)
        return;
    waiting.append(cue);
    if (!sounding.isActive())
        Next();
}

void CuePlayer::Next()
{
    if (waiting.isEmpty())
        return;
    const int cue = waiting.takeFirst();
    // Without the module or a device nothing is heard; the queue goes on by the clock.
    if (sounds != nullptr)
        sounds->Play(cue);
    sounding.start(lengthMs[cue] + kGapMs, this);
}

void CuePlayer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != sounding.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    sounding.stop();
    Next();
}

void GameBoard::PlayCue(Cue cue)
{
    if (record.sounds == 0)
        return;
    if (cuePlayer == nullptr)
        cuePlayer = new CuePlayer(this);
    cuePlayer->Play(static_cast<int>(cue));
    emit CueSounded(static_cast<int>(cue));
}
