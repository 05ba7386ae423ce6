// The game's sound cues, written as 16-bit mono WAV files at build time:
//   vennick_soundgen <output folder>
// Each cue is a few short notes of a sine with a soft attack and a decay, so
// that it clicks nowhere and is over before the next action.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

struct Note {
    double hertz;
    double seconds;
};

std::vector<int16_t> Render(const std::vector<Note>& notes, double loudness)
{
    std::vector<int16_t> samples;
    for (const Note& note : notes) {
        const int count = static_cast<int>(note.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double attack = std::min(1.0, t / 0.004);
            const double decay = std::exp(-5.0 * t / note.seconds);
            // A little of the octave makes it carry on small speakers.
            const double wave = std::sin(2 * std::numbers::pi * note.hertz * t)
                                + 0.25 * std::sin(4 * std::numbers::pi * note.hertz * t);
            samples.push_back(static_cast<int16_t>(std::lround(loudness * 26000 * attack * decay * wave / 1.25)));
        }
    }
    return samples;
}

void PutLE(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples)
{
    std::ofstream out(path, std::ios::binary);
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    PutLE(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    PutLE(out, 16, 4);     // the format block's size
    PutLE(out, 1, 2);      // PCM
    PutLE(out, 1, 2);      // mono
    PutLE(out, kRate, 4);
    PutLE(out, kRate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out.write("data", 4);
    PutLE(out, data, 4);
    for (int16_t s : samples)
        PutLE(out, static_cast<uint16_t>(s), 2);
    out.close();  // the last bytes are only written out here, where a full disk shows
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vennick_soundgen <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Your card higher than the computer's; points rise; your turn asks; the end resolves.
    const struct {
        const char* name;
        std::vector<Note> notes;
        double loudness;
    } cues[] = {
        {"you-lay", {{880, 0.06}}, 0.6},
        {"opponent-lays", {{587, 0.06}}, 0.6},
        {"points", {{784, 0.07}, {1047, 0.11}}, 0.7},
        {"your-turn", {{659, 0.05}, {659, 0.07}}, 0.5},
        {"game-over", {{523, 0.14}, {659, 0.14}, {784, 0.3}}, 0.7},
    };
    for (const auto& cue : cues)
        if (!WriteWav(dir + "/" + cue.name + ".wav", Render(cue.notes, cue.loudness))) {
            std::fprintf(stderr, "vennick_soundgen: cannot write %s/%s.wav\n", dir.c_str(), cue.name);
            return 1;
        }
    return 0;
}
