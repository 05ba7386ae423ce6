#pragma once

#include <QBasicTimer>
#include <QList>
#include <QObject>

#include <array>

class CueSounds;

// The sound cues of GameBoard::Cue, played one after another: each waits for
// the one before it to have sounded, by the length of its file, not for the
// audio device, which may not be there at all. Made the first time a cue is
// asked for with Sounds on; until then Qt Multimedia is not even loaded.
class CuePlayer : public QObject {
public:
    explicit CuePlayer(QObject* parent);
    void Play(int cue);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void Next();

    static constexpr int kCueCount = 5;
    CueSounds* sounds = nullptr;
    std::array<int, kCueCount> lengthMs{};
    QList<int> waiting;
    QBasicTimer sounding;
};
