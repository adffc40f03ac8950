/*
 * Works out how long to hold back the next post: backoff after plain failures, askedWait after a
 * rate limit, and paced from the bucket headers of an answer. The last two turn a service's text
 * into milliseconds as a double and pass it through bounded, which drops what is not finite and
 * limits the rest to between 0 and longestAsked. The waits they return do not include margin.
 */
#include "RetryRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

using std::chrono::milliseconds;

milliseconds RetryRules::backoff(int failures) const {
    milliseconds wait = first;
    // Stopping at longest also keeps a high failure count from overflowing. With the defaults, one
    // failure waits 2 s, four wait 16 s, eight wait 256 s, and nine would reach 512 s but are cut
    // to 300 s.
    for (int i = 1; i < failures && wait < longest; ++i) {
        wait *= 2;
    }
    return std::min(wait, longest);
}

std::optional<milliseconds> RetryRules::askedWait(const QByteArray& retryAfterHeader,
                                                  const QByteArray& body,
                                                  const QDateTime& now) const {
    std::optional<double> ms;
    const QByteArray header = retryAfterHeader.trimmed();
    bool number = false;
    const double seconds = header.toDouble(&number);
    if (number) {
        ms = seconds * 1000;
    } else if (!header.isEmpty()) {
        // An HTTP date: "Wed, 21 Oct 2026 07:28:00 GMT".
        const QDateTime at =
            QLocale::c().toDateTime(QString::fromLatin1(header).remove(QStringLiteral(" GMT")),
                                    QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"));
        if (at.isValid()) {
            // The text was parsed without its zone; setTimeSpec keeps the clock reading and only
            // declares it to be UTC. A date already past gives a negative wait, which bounded
            // raises to 0.
            QDateTime utc = at;
            utc.setTimeSpec(Qt::UTC);
            ms = double(now.msecsTo(utc));
        }
    }
    // The header is whole seconds where the body is exact: the longer is waited.
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    std::optional<double> inBody;
    if (answer.value(QStringLiteral("retry_after_ms")).isDouble()) {
        inBody = answer.value(QStringLiteral("retry_after_ms")).toDouble();
    } else if (answer.value(QStringLiteral("retry_after")).isDouble()) {
        inBody = answer.value(QStringLiteral("retry_after")).toDouble() * 1000;
    }
    // A header of 1 with a retry_after of 1.5 in the body gives 1500 ms.
    if (inBody && std::isfinite(*inBody) && (!ms || *inBody > *ms)) {
        ms = inBody;
    }
    return bounded(ms);
}

std::optional<milliseconds> RetryRules::bounded(std::optional<double> ms) const {
    if (!ms || !std::isfinite(*ms)) {
        return std::nullopt;
    }
    // Clamping comes before the cast, since converting a double too large for the integer type is
    // undefined. Rounding up keeps a fraction from being waited short: 0.2 becomes 1 ms.
    const double within = std::clamp(*ms, 0.0, double(longestAsked.count()));
    return milliseconds(static_cast<milliseconds::rep>(std::ceil(within)));
}

std::optional<milliseconds> RetryRules::paced(const QByteArray& remaining,
                                              const QByteArray& resetAfter, const QByteArray& reset,
                                              const QDateTime& now) const {
    bool number = false;
    const double left = remaining.trimmed().toDouble(&number);
    // A missing or unreadable count sets no pace.
    if (!number || left >= 1) {
        return std::nullopt;
    }
    // The relative time is tried first because it does not depend on this machine's clock agreeing
    // with the service's.
    const double after = resetAfter.trimmed().toDouble(&number);
    if (number) {
        return bounded(after * 1000);
    }
    const double at = reset.trimmed().toDouble(&number);
    if (number) {
        return bounded(at * 1000 - double(now.toMSecsSinceEpoch()));
    }
    return std::nullopt;
}

RetryRules RetryRules::scaled(double factor) const {
    const auto times = [factor](milliseconds wait) {
        return milliseconds(
            static_cast<milliseconds::rep>(std::ceil(double(wait.count()) * factor)));
    };
    RetryRules rules = *this;
    // This list has to name each duration in the struct; a new one left out would keep its
    // unscaled length.
    for (milliseconds* wait : {&rules.first, &rules.longest, &rules.longestAsked, &rules.margin,
                               &rules.settle, &rules.settleAtMost, &rules.answerWithin}) {
        *wait = times(*wait);
    }
    return rules;
}
