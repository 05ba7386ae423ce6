// The vennick_sounds module: the cues' files played through Qt Multimedia.
#include "accessibility/CueSounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <vector>

namespace {

class EffectSounds : public CueSounds {
public:
    EffectSounds(QObject* parent, const QStringList& sources)
        : CueSounds(parent)
    {
        for (const QString& source : sources) {
            auto* effect = new QSoundEffect(this);
            effect->setSource(QUrl(source));
            effect->setVolume(0.8f);
            effects.push_back(effect);
        }
    }

    void Play(int cue) override
    {
        // Without a device there is nothing to play on.
        if (cue >= 0 && static_cast<size_t>(cue) < effects.size() && !QMediaDevices::audioOutputs().isEmpty())
            effects[static_cast<size_t>(cue)]->play();
    }

private:
    std::vector<QSoundEffect*> effects;
};

} // namespace

extern "C" Q_DECL_EXPORT CueSounds* VennickMakeCueSounds(QObject* parent, const QStringList& sources)
{
    return new EffectSounds(parent, sources);
}
