#include "accessibility/CuePlayer.h"

#include "game/GameBoard.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimerEvent>
#include <QUrl>

namespace {

// As tools/vennick_soundgen writes them, in the order of GameBoard::Cue.
const char* const kCueFiles[] = {"you-lay", "opponent-lays", "points", "your-turn", "game-over"};
constexpr int kWavHeader = 44;
constexpr int kBytesPerSecond = 22050 * 2;
// A breath between two cues, so that they are heard as two.
constexpr int kGapMs = 40;
// More than this many waiting cues are of moments long past: dropped.
constexpr int kMostWaiting = 6;

} // namespace

CuePlayer::CuePlayer(QObject* parent)
    : QObject(parent)
{
    for (int i = 0; i < kCueCount; ++i) {
        const QString file = QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(kCueFiles[i]));
        lengthMs[i] = static_cast<int>(std::max<qint64>(QFile(file).size() - kWavHeader, 0) * 1000 / kBytesPerSecond);
        effects[i] = new QSoundEffect(this);
        effects[i]->setSource(QUrl(QStringLiteral("qrc") + file));
        effects[i]->setVolume(0.8f);
    }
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
    // Without a device there is nothing to play on; the queue goes on by the clock.
    if (!QMediaDevices::audioOutputs().isEmpty())
        effects[cue]->play();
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
