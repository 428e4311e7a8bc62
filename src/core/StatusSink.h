#pragma once

#include <QString>

namespace vardelto {

// Where progress texts go: the status bar and log view in the window, stderr in the CLI.
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void Bilgiver(const QString& text) = 0;
};

class StderrStatusSink final : public StatusSink {
public:
    explicit StderrStatusSink(bool quiet = false)
        : m_quiet(quiet) {}
    void Bilgiver(const QString& text) override;

private:
    bool m_quiet;
};

class NullStatusSink final : public StatusSink {
public:
    void Bilgiver(const QString&) override {}
};

} // namespace vardelto
