/*
 * Serves one client socket: bytes gather in a buffer, a complete request is parsed and given to
 * the server for an answer, and the body is written in slices as the socket drains. ReadRequests
 * leads through ParseOne and Respond to SendHead and Pump; bytesWritten then calls Pump again
 * until the body is out, and EndAnswer turns to the next buffered request. The answering flag
 * keeps requests strictly in turn, and gettingCounted matches each GetStarted with a single
 * GetEnded.
 */
#include "tests/support/HttpConnection.h"

#include <QTimer>

#include <sys/socket.h>

namespace BramoInstaller::TestSupport {

namespace {

constexpr qint64 writeSlice = 256 * 1024;

} // namespace

HttpConnection::HttpConnection(LoopbackHttpServer& server, QTcpSocket* socket)
    : QObject(socket), server(server), socket(socket)
{
    connect(socket, &QTcpSocket::readyRead, this, [this] { ReadRequests(); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this] { Pump(); });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        // A client that leaves in the middle of an answer never gets to EndAnswer, so its GET is
        // ended here.
        if (gettingCounted) {
            gettingCounted = false;
            this->server.GetEnded(answerPath);
        }
        this->socket->deleteLater();
    });
}

void HttpConnection::ReadRequests()
{
    buffer.append(socket->readAll());
    RecordedRequest request;
    // Bytes that arrive during an answer stay in the buffer until EndAnswer parses them.
    if (!answering && ParseOne(request)) {
        Respond(request);
    }
}

bool HttpConnection::ParseOne(RecordedRequest& request)
{
    const int headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return false;
    }
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = QString::fromLatin1(requestLine.value(1));
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0) {
            // Lower-case names make the lookup below independent of the client's spelling;
            // trimming also removes the "\r" left by the split at "\n".
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                   lines.at(i).mid(colon + 1).trimmed());
        }
    }
    const qint64 length = request.headers.value("content-length").toLongLong();
    // The buffer stays untouched until the whole request is in, and parsing starts afresh with the
    // next bytes. With the blank line at 100 and a length of 20, 124 bytes are needed; a missing
    // length counts as 0.
    if (buffer.size() < headEnd + 4 + length) {
        return false;
    }
    request.body = buffer.mid(headEnd + 4, length);
    buffer.remove(0, headEnd + 4 + length);
    return true;
}

void HttpConnection::Respond(const RecordedRequest& request)
{
    answering = true;
    answer = server.Handle(request);
    answerPath = request.path;
    if (request.method == "GET") {
        // Counted before the hold is asked for, so a held GET is already in flight.
        gettingCounted = true;
        server.GetStarted(answerPath);
    }
    headSent = false;
    restHeld = false;
    const LoopbackHttpServer::Hold hold = server.HoldAnswer(answerPath, request.method, this);
    if (hold == LoopbackHttpServer::Hold::Whole) {
        return;
    }
    restHeld = hold == LoopbackHttpServer::Hold::SecondHalf;
    const int delay = server.ResponseDelay();
    if (delay > 0) {
        // Passing this as context cancels the timer if the connection is destroyed first.
        QTimer::singleShot(delay, this, [this] { SendHead(); });
    } else {
        SendHead();
    }
}

void HttpConnection::SendAnswer()
{
    if (!headSent) {
        restHeld = false;
        SendHead();
        return;
    }
    if (restHeld) {
        restHeld = false;
        Pump();
    }
}

void HttpConnection::SendHead()
{
    headSent = true;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " +
                      (answer.reason.isEmpty() ? QByteArray("Status") : answer.reason) + "\r\n";
    for (const auto& header : std::as_const(answer.headers)) {
        head += header.first + ": " + header.second + "\r\n";
    }
    if (answer.sendLength) {
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    }
    // Without a length, only the end of the connection tells the client where the body stops.
    if (answer.closeAfter || !answer.sendLength) {
        head += "Connection: close\r\n";
    }
    head += "\r\n";
    socket->write(head);
    bodySent = 0;
    // A negative sendOnly means no cut. Content-Length still names the full size, so sendOnly 10
    // on a body of 100 bytes promises 100 and delivers 10.
    bodyLimit =
        answer.sendOnly >= 0 ? std::min<qint64>(answer.sendOnly, answer.body.size()) : answer.body.size();
    Pump();
}

void HttpConnection::Pump()
{
    if (!answering) {
        return;
    }
    if (answer.endless) {
        // The body again and again, as fast as the client takes it, until the client goes.
        while (socket->bytesToWrite() < 2 * writeSlice) {
            // The modulo needs a body that is not empty. One of 600 KiB goes out as 256, 256 and
            // 88 KiB, then starts over.
            const qint64 offset = bodySent % answer.body.size();
            const qint64 slice = std::min(writeSlice, answer.body.size() - offset);
            socket->write(answer.body.constData() + offset, slice);
            bodySent += slice;
        }
        return;
    }
    // Half is rounded down, so 101 bytes stop at 50 until SendAnswer lifts the hold.
    const qint64 limit = restHeld ? bodyLimit / 2 : bodyLimit;
    // Refilling only below 512 KiB of waiting data keeps less than 768 KiB queued, however large
    // the body is.
    while (bodySent < limit && socket->bytesToWrite() < 2 * writeSlice) {
        const qint64 slice = std::min(writeSlice, limit - bodySent);
        socket->write(answer.body.constData() + bodySent, slice);
        bodySent += slice;
    }
    // The socket must have drained as well, because the abort in Reset would discard bytes still
    // queued.
    if (bodySent < bodyLimit || socket->bytesToWrite() > 0) {
        return; // more to send, or the rest is held
    }
    if (answer.stall) {
        return; // holds the connection until the client gives up
    }
    if (answer.reset) {
        Reset();
        return;
    }
    EndAnswer();
}

void HttpConnection::Reset()
{
    answering = false;
    // Cleared before the abort, which emits disconnected; that handler would otherwise end the
    // same GET twice.
    if (gettingCounted) {
        gettingCounted = false;
        server.GetEnded(answerPath);
    }
    // Closing with a zero linger time sends a reset instead of the orderly end of the stream.
    const linger abortive{1, 0};
    ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                 sizeof(abortive));
    socket->abort();
}

void HttpConnection::EndAnswer()
{
    answering = false;
    if (gettingCounted) {
        gettingCounted = false;
        server.GetEnded(answerPath);
    }
    if (answer.closeAfter || !answer.sendLength) {
        socket->disconnectFromHost();
        return;
    }
    RecordedRequest next;
    // A request that is already buffered brings no new readyRead, so it has to be picked up here.
    if (ParseOne(next)) {
        Respond(next);
    }
}

} // namespace BramoInstaller::TestSupport
