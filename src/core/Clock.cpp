#include "core/Clock.h"

#include <QByteArray>
#include <QtGlobal>

#include <mutex>

namespace vardelto::Clock {

namespace {

// A moment that cannot be read must not silently become the real date in a test's child.
std::optional<QDateTime> momentFromEnvironment() {
    const QByteArray text = qgetenv(kEnvironmentVariable);
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    if (!moment.isValid())
        qFatal("%s is not an ISO 8601 date and time: %s", kEnvironmentVariable, text.constData());
    return moment;
}

// QDateTime is not atomic, so the fixed moment sits behind a lock.
struct FixedMoment {
    std::mutex lock;
    std::optional<QDateTime> moment = momentFromEnvironment();
};

FixedMoment& fixed() {
    static FixedMoment state;
    return state;
}

} // namespace

QDateTime now() {
    FixedMoment& state = fixed();
    const std::lock_guard guard(state.lock);
    return state.moment ? *state.moment : QDateTime::currentDateTime();
}

QDate today() {
    return now().date();
}

void setNowForTesting(std::optional<QDateTime> moment) {
    FixedMoment& state = fixed();
    const std::lock_guard guard(state.lock);
    state.moment = std::move(moment);
}

} // namespace vardelto::Clock
