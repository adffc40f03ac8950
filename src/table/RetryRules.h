#pragma once

#include <QByteArray>
#include <QDateTime>

#include <chrono>
#include <optional>

// When to try a post again: after an error, a wait that doubles with each failure from
// first up to longest; after a service's rate limit, the wait it asked for; and between
// posts, the pace a service's rate-limit headers set.
struct RetryRules {
    std::chrono::milliseconds first{2000};
    std::chrono::milliseconds longest{std::chrono::minutes(5)};
    // A service may not hold posts back longer than this, whatever it asks.
    std::chrono::milliseconds longestAsked{std::chrono::hours(1)};
    // Added to every wait a service asks for: its clock rounds, and a post a few milliseconds
    // early is refused again.
    std::chrono::milliseconds margin{50};
    // Posts wait for the presses to pause this long, so that no press shares the log's writer
    // or the machine with a post; but no longer than settleAtMost after the first of them.
    std::chrono::milliseconds settle{150};
    std::chrono::milliseconds settleAtMost{1000};
    // How long a post may go without a byte back before it counts as failed. A chat service
    // under load answers a webhook after half a minute and more, and a post given up on
    // early is shown twice once it is sent again.
    std::chrono::milliseconds answerWithin{std::chrono::seconds(90)};

    // The wait before the try after failures failed ones in a row (1 or more).
    std::chrono::milliseconds backoff(int failures) const;
    // The wait a rate-limited answer asks for: the longest of the Retry-After header (seconds
    // or an HTTP date) and the body's retry_after (seconds, as the chat webhooks give it) or
    // retry_after_ms (Matrix); nothing when it asks for none.
    std::optional<std::chrono::milliseconds> askedWait(const QByteArray& retryAfterHeader,
                                                       const QByteArray& body,
                                                       const QDateTime& now) const;
    // How long the service's bucket holds the next post back, from the headers any answer
    // carries (X-RateLimit-Remaining, and X-RateLimit-Reset-After in seconds, else
    // X-RateLimit-Reset as seconds since the epoch); nothing while posts remain in it.
    std::optional<std::chrono::milliseconds> paced(const QByteArray& remaining,
                                                   const QByteArray& resetAfter,
                                                   const QByteArray& reset,
                                                   const QDateTime& now) const;
    // Every wait multiplied by factor: the program's proportions at a test's pace.
    RetryRules scaled(double factor) const;

private:
    std::optional<std::chrono::milliseconds> bounded(std::optional<double> ms) const;
};
