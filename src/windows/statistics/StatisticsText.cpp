/*
 * Turns the figures a look has counted into what a player reads or copies: sentences, table cells,
 * a block of text and CSV. The functions are static and keep no state, so they can be called in
 * whatever order. Those for a single figure serve both the window and all(), which joins them into
 * one text. csv() goes its own way and uses neither tr nor QLocale, so that its keys and numbers
 * stay the same in each language.
 */
#include "StatisticsText.h"

#include "odds/OddsModel.h"

#include <QLocale>

namespace {

// The count of a tr plural is an int, while the figures count in 64 bits. Clamping keeps a large
// count from wrapping to a wrong or negative one: 3,000,000,000 is shown as 2,147,483,647, and a
// count below 0 as 0.
int counted(std::int64_t n) {
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<int>::max()));
}

} // namespace

QString StatisticsText::successes(const StatisticsFigures& figures) {
    const auto& luck = figures.successes;
    // The test is on presses, not on what was rolled: presses that brought no success at all still
    // get the sentence, with 0 in it.
    if (luck.presses == 0) {
        return tr("No press against a target is among these presses.");
    }
    //: "63 successes where 58.2 were expected: luckier than 81.0% of evenings with these rolls."
    return tr("%Ln successes where %1 were expected: luckier than %2 of evenings with these "
              "rolls.",
              nullptr, counted(luck.rolled))
        .arg(QLocale().toString(luck.expected, 'f', 1), OddsModel::percent(figures.fewerSuccesses));
}

QString StatisticsText::totals(const StatisticsFigures& figures) {
    const auto& luck = figures.totals;
    if (luck.presses == 0) {
        return tr("No total of plain dice is among these presses.");
    }
    //: "Totals of 212 where 199.5 were expected: luckier than 74.2% of evenings with these rolls."
    return tr("Totals of %Ln where %1 were expected: luckier than %2 of evenings with these "
              "rolls.",
              nullptr, counted(luck.rolled))
        .arg(QLocale().toString(luck.expected, 'f', 1), OddsModel::percent(figures.smallerTotals));
}

QString StatisticsText::picked(const StatisticsFigures& figures) {
    QString text = tr("%Ln presses looked at.", nullptr, counted(figures.picked));
    // What was left out is told only when there is some, so a pick without either kind gives the
    // first sentence alone.
    if (figures.unknownRerolls > 0) {
        text += QLatin1Char(' ') +
                tr("%Ln re-rolls whose first roll is no longer in the log are left out.", nullptr,
                   counted(figures.unknownRerolls));
    }
    if (figures.unread > 0) {
        text += QLatin1Char(' ') + tr("%Ln presses with nothing chance decided are left out.",
                                      nullptr, counted(figures.unread));
    }
    return text;
}

QString StatisticsText::die(int sides) {
    //: A kind of die: "d6".
    return tr("d%1").arg(sides);
}

QString StatisticsText::faceCounts(const statistics::LuckFigures::Faces& faces) {
    const QLocale locale;
    QStringList counts;
    // counts[0] belongs to face 1, so the face shown is the index plus one: counts of 3 and 4 give
    // "1: 3, 2: 4".
    for (std::size_t face = 0; face < faces.counts.size(); ++face) {
        //: One face's count: "6: 12" for twelve sixes.
        counts << tr("%1: %2").arg(face + 1).arg(locale.toString(qlonglong{faces.counts[face]}));
    }
    return counts.join(QStringLiteral(", "));
}

QString StatisticsText::chiSquare(const statistics::LuckFigures::Faces& faces) {
    return QLocale().toString(faces.fit.statistic, 'f', 2);
}

QString StatisticsText::p(const statistics::LuckFigures::Faces& faces) {
    const QLocale locale;
    // Three decimals would show a p of 0.0004 as 0.000, as if it could not happen; it reads "<
    // 0.001" instead. A p of exactly 0.001 is shown as a number.
    if (faces.fit.p < 0.001) {
        return tr("< %1").arg(locale.toString(0.001, 'f', 3));
    }
    return locale.toString(faces.fit.p, 'f', 3);
}

QString StatisticsText::verdict(const statistics::LuckFigures::Faces& faces) {
    switch (faces.fairness) {
    case dice::Fairness::TooFewRolls:
        return tr("Too few rolls to tell yet.");
    case dice::Fairness::NothingUnusual:
        return tr("Nothing unusual: a fair die rolls like this.");
    case dice::Fairness::Unusual:
        return tr("Unusual: a fair die rolls this unevenly about once in a hundred looks.");
    case dice::Fairness::FarFromEven:
        return tr("Far from even: a fair die rolls this unevenly about once in a thousand "
                  "looks.");
    }
    return {};
}

QString StatisticsText::all(const StatisticsFigures& figures) {
    // These three lines are there even when no press was picked, since each function has words for
    // that case.
    QStringList lines{picked(figures), successes(figures), totals(figures)};
    for (const auto& faces : figures.faces) {
        //: A line of copied figures: "d6: 1: 3, 2: 4, ...; chi-square 2.10, p 0.835: Nothing
        //: unusual..."
        lines << tr("%1: %2; chi-square %3, p %4: %5")
                     .arg(die(faces.sides), faceCounts(faces), chiSquare(faces), p(faces),
                          verdict(faces));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray StatisticsText::csv(const StatisticsFigures& figures) {
    // QByteArray::number writes a decimal point whatever the locale; ten significant digits keep
    // more than the window shows.
    const auto number = [](double value) { return QByteArray::number(value, 'g', 10); };
    QByteArray out = "what,die,face,rolled,expected,chance\r\n";
    const auto luck = [&](const char* what, const statistics::LuckFigures::Luck& figure,
                          const dice::Chance& fewer) {
        if (figure.presses > 0) {
            // The three commas leave die and face empty, as in "successes,,,63,58.2,0.81". They
            // are wrapped in a QByteArray because two char pointers cannot be added. A chance that
            // is not possible is written as 0.
            out += what + QByteArray(",,,") + QByteArray::number(qlonglong{figure.rolled}) + ',' +
                   number(figure.expected) + ',' + number(fewer.possible ? fewer.p : 0) + "\r\n";
        }
    };
    luck("successes", figures.successes, figures.fewerSuccesses);
    luck("totals", figures.totals, figures.smallerTotals);
    for (const auto& faces : figures.faces) {
        const QByteArray die = "d" + QByteArray::number(faces.sides);
        // What equal chances give each face: 21 rolls of a d6 make 3.5, so a 1 rolled three times
        // gives "face,d6,1,3,3.5,". The max keeps a die of 0 sides from dividing by zero.
        const double each = static_cast<double>(faces.fit.rolls) / std::max(1, faces.sides);
        for (std::size_t face = 0; face < faces.counts.size(); ++face) {
            out += "face," + die + ',' + QByteArray::number(qulonglong{face + 1}) + ',' +
                   QByteArray::number(qlonglong{faces.counts[face]}) + ',' + number(each) + ",\r\n";
        }
        // The chance column of a die's fit is its p: fair dice as uneven or more.
        out += "chi-square," + die + ",," + number(faces.fit.statistic) + ",," +
               number(faces.fit.p) + "\r\n";
    }
    return out;
}
