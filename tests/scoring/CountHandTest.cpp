#include "scoring/HandCount.h"
#include "scoring/ReferenceCount.h"
#include "scoring/ScoreReasons.h"
#include "stats/Statistics.h"
#include "support/TestBoard.h"

// The hand counter and the reasons against the plain reference: a sample of
// hands always, all 12,994,800 under both rules on request
// (VENNICK_EXHAUSTIVE=1), as that is slow under the sanitizers. The sample is
// every 97th hand; every hand's count is held against the records' shortcut.
class CountHandTest : public QObject {
    Q_OBJECT

private slots:
    void agreesWithReference()
    {
        const long long every = qEnvironmentVariableIntValue("VENNICK_EXHAUSTIVE") != 0 ? 1 : 97;
        long long hands = 0;
        QString first;
        std::array<qint64, kMaxHandCount + 1> counts{};  // hands by their points
        ForEveryHand([&](const CardId* c) {
            ++counts[static_cast<size_t>(CountHandCards(c, false))];
            for (bool crib : {false, true}) {
                if (hands % every != 0 || !first.isEmpty())
                    continue;
                const int points = ReferenceCountHand(c, crib);
                if (CountHandCards(c, crib) != points || ItemsTotal(ItemiseHand(c, crib)) != points)
                    first = CardsText(QList<CardId>(c, c + 5)) + (crib ? " crib" : "");
            }
            ++hands;
        });
        QVERIFY2(first.isEmpty(), qPrintable(first));
        // The records' shortcut over one suit of starters, against every hand counted.
        QCOMPARE(AllHandCounts(), counts);
        QCOMPARE(counts[29], qint64(4));
        for (int never : {19, 25, 26, 27})
            QCOMPARE(counts[static_cast<size_t>(never)], qint64(0));
    }

    // The names and their order, which the totals above cannot see: the four
    // cards, then the starter; whether the crib's rule holds; the reasons.
    void reasons()
    {
        const std::tuple<QString, bool, QString> rows[] = {
            {"JH JS 3C 4D 5H", false, "fifteen 2, fifteen 4, a pair 6, a run of three 9, his nobs 10"},
            // A double run: each run after the pair.
            {"4H 5S 5D 6C KH", false,
             "fifteen 2, fifteen 4, fifteen 6, fifteen 8, a pair 10, a run of three 13, a run of three 16"},
            {"7H 7S 7D AC KH", false, "fifteen 2, fifteen 4, fifteen 6, three of a kind 12"},  // not three pairs
            {"5H 5S 5C JD 5D", true,
             "fifteen 2, fifteen 4, fifteen 6, fifteen 8, fifteen 10, fifteen 12, fifteen 14, fifteen 16, "
             "four of a kind 28, his nobs 29"},
            {"9C TD JH QS 2D", false, "a run of four 4"},  // the starter's jack of another suit
            {"2H 4H 6H 8H TS", false, "a flush of four 4"},
            {"2H 4H 6H 8H TS", true, ""},  // no flush of four in the crib
            {"2H 4H 6H 8H TH", true, "a flush of five 5"},
        };
        for (const auto& [cards, crib, expected] : rows)
            QCOMPARE(ReasonsLine(ItemiseHand(CardsFromText(cards).constData(), crib)), expected);
    }
};

VENNICK_TEST(CountHandTest);
#include "CountHandTest.moc"
