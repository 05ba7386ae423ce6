// Makes the table of chances that ships as resources/chances.bin: deals of the
// shipped Expert against itself, each deck far from the hole and again near
// it, decks of their own for the cells closest to it, then the dealer's
// chance at every pair of scores for games to 121 and to 61.
//   vennick_chancegen <deals> <output file> [seed]

#include "play/ChanceTable.h"
#include "play/Chances.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <deals> <output file> [seed]\n", argv[0]);
        return 2;
    }
    const int deals = std::atoi(argv[1]);
    const uint64_t seed = argc >= 4 ? std::strtoull(argv[3], nullptr, 10) : 121061u;
    if (deals < 1) {
        std::fprintf(stderr, "deals: a number of at least 1\n");
        return 2;
    }
    // The decisions are asked of a game window that is never shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    ChanceDeals outcomes = SimulateDeals(deals, seed);
    // Closest to the hole each cell's own decks, a tenth of the deals each:
    // there a deal nearly always decides the game, so each deck tells most.
    SimulateExactDeals(outcomes, std::max(1, deals / 10), seed);
    ChanceRepairs repairs[2];
    const ChanceTable to121 = BuildChanceTable(outcomes, 121, &repairs[0]);
    const ChanceTable to61 = BuildChanceTable(outcomes, 61, &repairs[1]);
    for (int t = 0; t < 2; ++t)
        std::printf("games to %d: %d cells held between their neighbours, the most by %.2f points\n", t == 0 ? 121 : 61,
                    repairs[t].cells, 100.0 * repairs[t].largest);
    if (!IsMonotone(to121) || !IsMonotone(to61)) {
        std::fprintf(stderr, "a cell falls as its own side gains a point\n");
        return 1;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = EncodeChances(to121, to61, static_cast<uint32_t>(deals));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%d deals: the first dealer wins %.2f%% of games to 121 and %.2f%% to 61\n", deals,
                100.0 * to121.At(0, 0), 100.0 * to61.At(0, 0));
    return 0;
}
