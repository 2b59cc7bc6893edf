#pragma once

#include "tests/support/LoopbackHttpServer.h"

#include <QObject>
#include <QTcpSocket>

namespace BramoInstaller::TestSupport {

/// One client connection of the loopback server: parses requests one after the other (keep-alive) and
/// writes each answer with flow control, so large bodies stream and GETs stay in flight while they do.
class HttpConnection : public QObject
{
public:
    /// Takes the socket as parent; both go when the client disconnects.
    HttpConnection(LoopbackHttpServer& server, QTcpSocket* socket);

    /// Sends the answer that is ready (held back until now), or the rest of its body when only that
    /// was held.
    void SendAnswer();

private:
    void ReadRequests();
    bool ParseOne(RecordedRequest& request);
    void Respond(const RecordedRequest& request);
    void SendHead();
    void Pump();
    void EndAnswer();
    void Reset();

    LoopbackHttpServer& server;
    QTcpSocket* socket;
    QByteArray buffer;
    bool answering = false;
    bool gettingCounted = false;
    QString answerPath;
    LoopbackHttpServer::Answer answer;
    qint64 bodySent = 0;
    qint64 bodyLimit = 0;
    bool headSent = false;
    bool restHeld = false; // the body stops at half until SendAnswer
};

} // namespace BramoInstaller::TestSupport
