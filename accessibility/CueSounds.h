#pragma once

#include <QObject>

// The sound files of the cues, played by Qt Multimedia. It lives in a module
// of its own (vennick_sounds), loaded the first time a cue sounds: a game
// without sounds never loads Qt Multimedia and the audio libraries behind it,
// which would otherwise lengthen every start.
class CueSounds : public QObject {
public:
    using QObject::QObject;
    // Plays the cue's file now, if there is a device to play it on.
    virtual void Play(int cue) = 0;
};

// The module's one entry point, looked up by this name.
using MakeCueSounds = CueSounds* (*)(QObject* parent, const QStringList& sources);
#define VENNICK_CUE_SOUNDS_ENTRY "VennickMakeCueSounds"
