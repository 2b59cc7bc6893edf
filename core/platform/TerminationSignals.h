#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace BramoInstaller::Platform {

/// Turns SIGINT and SIGTERM into the Qt signal Received on the thread that made the object, so a run that
/// is interrupted (Ctrl-C in a terminal, a service manager stopping it) can roll back and end in order
/// instead of dying half-way. While an object lives, the two signals no longer end the process; when it
/// goes, their previous dispositions come back. One object at a time per process.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    /// False when the handlers could not be installed; the signals then act as before.
    bool IsActive() const { return notifier != nullptr; }

Q_SIGNALS:
    void Received(int signalNumber);

private:
    void Drain();

    int readEnd = -1;
    int writeEnd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
};

} // namespace BramoInstaller::Platform
