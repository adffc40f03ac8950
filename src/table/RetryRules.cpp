/*
 * Works out how long to wait before a post is tried again, either from the count of failures or
 * from what a rate-limited answer says. Both results are bounded by the limits in the struct, and
 * neither method changes anything.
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
    // With the defaults, 1 failure gives 2 s, 2 give 4 s, 8 give 256 s, and 9 reach 512 s, cut to
    // 300 s. Stopping at longest also keeps a large count from overflowing the doubling.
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
            QDateTime utc = at;
            // The text was parsed as local time once GMT was cut off; this keeps the clock reading
            // and declares it UTC.
            utc.setTimeSpec(Qt::UTC);
            ms = double(now.msecsTo(utc));
        }
    }
    // The body counts only when the header gave no wait. A body that is not JSON yields an empty
    // object, and so no wait.
    if (!ms) {
        const QJsonObject answer = QJsonDocument::fromJson(body).object();
        if (answer.value(QStringLiteral("retry_after_ms")).isDouble()) {
            ms = answer.value(QStringLiteral("retry_after_ms")).toDouble();
        } else if (answer.value(QStringLiteral("retry_after")).isDouble()) {
            ms = answer.value(QStringLiteral("retry_after")).toDouble() * 1000;
        }
    }
    if (!ms || !std::isfinite(*ms)) {
        return std::nullopt;
    }
    // A date already past gives 0. Clamping before the cast keeps a huge number in range, and
    // rounding up avoids a try before the time asked for.
    const double bounded = std::clamp(*ms, 0.0, double(longestAsked.count()));
    return milliseconds(static_cast<milliseconds::rep>(std::ceil(bounded)));
}
