#pragma once

#include <QList>
#include <QObject>

#include <memory>

class QSocketNotifier;

namespace BramoInstaller::Platform {

/// Turns SIGINT, SIGTERM and SIGHUP into the Qt signal Received on the thread that made the object, so a
/// run that is interrupted (Ctrl-C in a terminal, a service manager stopping it, the terminal that started
/// it closed or its ssh session lost) can roll back and end in order instead of dying half-way. While an
/// object lives, the three signals no longer end the process; when the last one goes, their previous
/// dispositions come back.
///
/// Objects nest: the newest one receives the signals, including those that came before it and that no
/// object has taken yet; when it goes, the one before it receives them again. So a run that hands over
/// from one stage to the next, each with an object of its own, under one object that spans them all,
/// loses no interrupt in between. An object that nobody receives Received from keeps its signals for
/// TakeReceived until someone does. All objects of a process live on one thread.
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

    /// The signals received and not yet taken, oldest first, for a caller that waits without an event
    /// loop; they are not reported through Received any more.
    QList<int> TakeReceived();

    /// A run that has told its outcome: from now until the process exits the signals end nothing. While
    /// objects live they are taken as before; once the last one goes they are ignored rather than given
    /// their previous dispositions back.
    static void IgnoreUntilExit();

Q_SIGNALS:
    void Received(int signalNumber);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    void Drain();

    std::unique_ptr<QSocketNotifier> notifier;
};

} // namespace BramoInstaller::Platform
