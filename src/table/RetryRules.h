#pragma once

#include <QByteArray>
#include <QDateTime>

#include <chrono>
#include <optional>

// When to try a post again: after an error, a wait that doubles with each failure from
// first up to longest; after a service's rate limit, the wait it asked for.
struct RetryRules {
    std::chrono::milliseconds first{2000};
    std::chrono::milliseconds longest{std::chrono::minutes(5)};
    // A service may not hold posts back longer than this, whatever it asks.
    std::chrono::milliseconds longestAsked{std::chrono::hours(1)};
    // Posts wait for the presses to pause this long, so that no press shares the log's writer
    // or the machine with a post; but no longer than settleAtMost after the first of them.
    std::chrono::milliseconds settle{150};
    std::chrono::milliseconds settleAtMost{1000};
    // How long a post may go without a byte back before it counts as failed.
    std::chrono::milliseconds answerWithin{std::chrono::seconds(20)};

    // The wait before the try after failures failed ones in a row (1 or more).
    std::chrono::milliseconds backoff(int failures) const;
    // The wait a rate-limited answer asks for: the Retry-After header (seconds or an HTTP
    // date), else the body's retry_after (seconds, as the chat webhooks give it) or
    // retry_after_ms (Matrix); nothing when it asks for none.
    std::optional<std::chrono::milliseconds> askedWait(const QByteArray& retryAfterHeader,
                                                       const QByteArray& body,
                                                       const QDateTime& now) const;
};
