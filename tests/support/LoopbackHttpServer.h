#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class QThread;

namespace BramoInstaller::TestSupport {

class HttpConnection;

/// What the server does wrong on purpose.
enum class HttpFault
{
    None,
    NotFoundOnHead,      // HEAD answers 404
    IgnoreRange,         // a range request gets 200 and the whole file
    NoContentLength,     // no Content-Length on HEAD or GET; the body ends when the connection closes
    CloseEarly,          // the body stops halfway and the connection closes
    Stall,               // half the body, then nothing more
    RangeNotSatisfiable, // a range request gets 416
    TooManyRequests,     // GET answers 429
    WrongContentRange,   // 206 with a Content-Range one byte off
    InternalError,       // any method answers 500 with the body "server error"
    ResetMidBody,        // the body stops halfway and the connection is reset (RST), not closed
    RedirectToHttp,      // GET answers 302 to the same path over plain http on this server's port
    EndlessBody,         // no Content-Length on HEAD or GET, and the GET body never ends
};

struct RecordedRequest
{
    QByteArray method;
    QString path;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

/// An HTTP/1.1 (or HTTPS) server on 127.0.0.1 for tests, on a thread of its own: serves files from memory
/// with HEAD and byte ranges, echoes POST bodies (or answers them as set), records every request and counts
/// those in flight, and injects faults per path.
class LoopbackHttpServer
{
public:
    struct TlsIdentity
    {
        /// The server's certificate first, then the intermediates it sends along.
        QList<QSslCertificate> certificateChain;
        QSslKey key;
        /// Protocol and ciphers the server accepts; Qt's defaults when left null.
        QSslConfiguration configuration;
    };

    LoopbackHttpServer();
    /// Listens on that port, e.g. one that refused connections until now; IsListening tells whether it could.
    explicit LoopbackHttpServer(quint16 fixedPort);
    explicit LoopbackHttpServer(const TlsIdentity& identity);
    /// HTTPS on that port, e.g. one where an earlier server of the test has gone away.
    LoopbackHttpServer(const TlsIdentity& identity, quint16 fixedPort);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool IsListening() const { return port != 0; }
    quint16 Port() const { return port; }
    /// "http://127.0.0.1:PORT/path" (https for a TLS server).
    QString Url(const QString& path) const;

    void AddFile(const QString& path, const QByteArray& content);
    /// GETs and HEADs of the path are answered 404 from now on, as for a path never added.
    void RemoveFile(const QString& path);
    /// POSTs to the path get this JSON body instead of their own echoed back, as a service answers.
    void SetPostAnswer(const QString& path, const QByteArray& body);
    /// Serves every file below the folder under the prefix: "<prefix>/<path relative to the folder>".
    void AddFolder(const QString& prefix, const QString& folder);
    /// The fault hits the next `times` requests it concerns for the path (every one when negative).
    void SetFault(const QString& path, HttpFault fault, int times = -1);
    /// Range requests of the path that start at or after the offset send half their body and stall;
    /// a negative offset ends it.
    void SetStallFromOffset(const QString& path, qint64 offset);
    /// Where RedirectToHttp answers send the client ("http://127.0.0.1:PORT" of another server); this
    /// server's own port over plain http when empty.
    void SetRedirectOrigin(const QString& origin);
    /// Every answer waits this long first, so requests of one client overlap.
    void SetResponseDelay(int ms);
    /// Answers to GETs of the path are held back once the request is recorded, until ReleaseHeld: a
    /// download that stays in flight for as long as the test wants (a HEAD is answered as ever).
    void HoldResponses(const QString& path);
    /// As HoldResponses, but each GET of the path gets its head and the first half of its body at once,
    /// and only the rest is held: a slow transfer that has begun, whose bytes so far the client can count.
    void HoldSecondHalves(const QString& path);
    /// As HoldResponses, for the HEADs of the path alone (a size that the client waits for); its GETs are
    /// answered as ever.
    void HoldHeads(const QString& path);
    /// Sends the held answers (or the rest of them) of the path and answers its later requests at once
    /// again.
    void ReleaseHeld(const QString& path);

    QList<RecordedRequest> Requests() const;
    /// The Range headers of the GETs for the path, in arrival order.
    QStringList RangeHeaders(const QString& path) const;
    int CountRequests(const QByteArray& method, const QString& path = QString()) const;
    /// Most GETs in flight at once over all paths, for one path, and most paths with a GET in flight.
    int MaxConcurrentGets() const;
    int MaxConcurrentGets(const QString& path) const;
    int MaxConcurrentPaths() const;
    void ClearRecords();

    // Used by the connections on the server's thread.
    struct Answer
    {
        int status = 200;
        QByteArray reason;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool sendLength = true;
        qint64 sendOnly = -1; // bytes of the body actually sent; the rest never comes
        bool closeAfter = false;
        bool stall = false;
        bool reset = false;   // after sendOnly bytes the connection is reset
        bool endless = false; // the body is sent over and over, never ending
    };
    Answer Handle(const RecordedRequest& request);
    enum class Hold
    {
        None,
        Whole,      // nothing is sent until ReleaseHeld
        SecondHalf, // the head and half the body go out, the rest waits for ReleaseHeld
    };
    /// Whether and how the answer to a request of the method for the path is held; a held connection is
    /// released by ReleaseHeld.
    Hold HoldAnswer(const QString& path, const QByteArray& method, HttpConnection* connection);
    void GetStarted(const QString& path);
    void GetEnded(const QString& path);
    int ResponseDelay() const;

private:
    class Listener;
    void Open(const TlsIdentity* identity, quint16 wantedPort = 0);
    HttpFault TakeFault(const QString& path, const QByteArray& method);

    mutable QMutex mutex;
    QHash<QString, QByteArray> files;
    QHash<QString, QByteArray> postAnswers;
    QHash<QString, QPair<HttpFault, int>> faults;
    int responseDelay = 0;
    QHash<QString, qint64> stallFrom;
    QString redirectOrigin;
    QHash<QString, QList<QPointer<HttpConnection>>> heldAnswers; // a key for each held path
    QSet<QString> halfHeldPaths;                                 // held paths that send half first
    QSet<QString> headHeldPaths;                                 // held paths whose HEADs alone wait
    QList<RecordedRequest> records;
    QHash<QString, int> getsInFlight;
    QHash<QString, int> maxGetsPerPath;
    int allGetsInFlight = 0;
    int maxAllGets = 0;
    int maxPaths = 0;

    bool tls = false;
    quint16 port = 0;
    std::unique_ptr<QThread> thread;
    std::unique_ptr<QObject> context; // lives on the thread
    Listener* listener = nullptr;     // lives on the thread
};

} // namespace BramoInstaller::TestSupport
