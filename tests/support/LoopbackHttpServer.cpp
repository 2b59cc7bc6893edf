/*
 * Runs an HTTP or HTTPS server on a worker thread and decides there what a request gets. Open
 * starts the thread and builds the Listener on it, which hands each accepted socket to an
 * HttpConnection. Handle records a request and turns files, set answers and faults into an Answer
 * that says what to send and where to break off. Tests change and read this state from their own
 * thread, so both sides take the same non-recursive mutex; TakeFault alone expects its caller to
 * hold it.
 */
#include "tests/support/LoopbackHttpServer.h"

#include "tests/support/HttpConnection.h"

#include "core/download/TlsPolicy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <optional>

namespace BramoInstaller::TestSupport {

// Accepts connections on the server's thread. The sockets are its children, so deleting the
// listener deletes those that remain.
class LoopbackHttpServer::Listener : public QTcpServer
{
public:
    Listener(LoopbackHttpServer& owner, const TlsIdentity* identity) : owner(owner)
    {
        if (identity != nullptr) {
            // The identity is copied here and not kept, so the caller's object need not outlive
            // construction. A null configuration is replaced by Qt's default before the
            // certificate chain and key go in.
            configuration = identity->configuration.isNull() ? QSslConfiguration::defaultConfiguration()
                                                             : identity->configuration;
            configuration->setLocalCertificateChain(identity->certificateChain);
            configuration->setPrivateKey(identity->key);
            configuration->setPeerVerifyMode(QSslSocket::VerifyNone);
        }
    }

protected:
    // Overridden because QTcpServer itself would create plain sockets only. A socket that cannot
    // take over the descriptor is deleted at once, and no HttpConnection is made for it.
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket* socket = nullptr;
        if (configuration.has_value()) {
            auto* secure = new QSslSocket(this);
            secure->setSslConfiguration(*configuration);
            if (!secure->setSocketDescriptor(descriptor)) {
                delete secure;
                return;
            }
            // Only starts the handshake, which goes on in the thread's event loop.
            secure->startServerEncryption();
            socket = secure;
        } else {
            socket = new QTcpSocket(this);
            if (!socket->setSocketDescriptor(descriptor)) {
                delete socket;
                return;
            }
        }
        new HttpConnection(owner, socket);
    }

private:
    LoopbackHttpServer& owner;
    std::optional<QSslConfiguration> configuration; // only a TLS server touches the TLS library
};

LoopbackHttpServer::LoopbackHttpServer()
{
    // Comes before Open, so the call has finished before the server's thread exists.
    Core::DownloadManager::TlsPolicy::InitializeTlsLibrary();
    Open(nullptr);
}

LoopbackHttpServer::LoopbackHttpServer(quint16 fixedPort)
{
    Core::DownloadManager::TlsPolicy::InitializeTlsLibrary();
    Open(nullptr, fixedPort);
}

LoopbackHttpServer::LoopbackHttpServer(const TlsIdentity& identity) : tls(true)
{
    Core::DownloadManager::TlsPolicy::InitializeTlsLibrary();
    Open(&identity);
}

LoopbackHttpServer::LoopbackHttpServer(const TlsIdentity& identity, quint16 fixedPort) : tls(true)
{
    Core::DownloadManager::TlsPolicy::InitializeTlsLibrary();
    Open(&identity, fixedPort);
}

// Starts the thread and listens on it. Port 0 lets the system choose a free one; if listening
// fails, port stays 0 and IsListening is false.
void LoopbackHttpServer::Open(const TlsIdentity* identity, quint16 wantedPort)
{
    thread = std::make_unique<QThread>();
    context = std::make_unique<QObject>();
    context->moveToThread(thread.get());
    thread->start();
    // The listener must be created on the thread whose event loop serves it. The blocking call
    // also keeps the identity pointer valid while it is used, and sets port before the constructor
    // returns, which is why port is read without the mutex.
    QMetaObject::invokeMethod(
        context.get(),
        [this, identity, wantedPort] {
            listener = new Listener(*this, identity);
            if (listener->listen(QHostAddress::LocalHost, wantedPort)) {
                port = listener->serverPort();
            }
        },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The listener has to be deleted on its own thread while the event loop still runs, so quit
    // comes only after this blocking call.
    QMetaObject::invokeMethod(
        context.get(), [this] { delete listener; }, Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
}

QString LoopbackHttpServer::Url(const QString& path) const
{
    // The path goes in last, because a further arg() would take a "%20" in it for a place marker.
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port)
        .arg(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

void LoopbackHttpServer::AddFile(const QString& path, const QByteArray& content)
{
    QMutexLocker locker(&mutex);
    files.insert(path, content);
}

void LoopbackHttpServer::RemoveFile(const QString& path)
{
    QMutexLocker locker(&mutex);
    files.remove(path);
}

void LoopbackHttpServer::SetPostAnswer(const QString& path, const QByteArray& body)
{
    QMutexLocker locker(&mutex);
    postAnswers.insert(path, body);
}

// Reads the files once, so later changes on disk are not served. With prefix "/p", a file
// "a/b.bin" below the folder is served as "/p/a/b.bin"; a file that cannot be opened is left out.
// The mutex is not taken here because AddFile takes it, and locking it twice would deadlock.
void LoopbackHttpServer::AddFolder(const QString& prefix, const QString& folder)
{
    const QDir base(folder);
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            AddFile(prefix + QLatin1Char('/') + base.relativeFilePath(path), file.readAll());
        }
    }
}

void LoopbackHttpServer::SetFault(const QString& path, HttpFault fault, int times)
{
    QMutexLocker locker(&mutex);
    faults.insert(path, {fault, times});
}

void LoopbackHttpServer::SetStallFromOffset(const QString& path, qint64 offset)
{
    QMutexLocker locker(&mutex);
    if (offset < 0) {
        stallFrom.remove(path);
    } else {
        stallFrom.insert(path, offset);
    }
}

void LoopbackHttpServer::SetRedirectOrigin(const QString& origin)
{
    QMutexLocker locker(&mutex);
    redirectOrigin = origin;
}

void LoopbackHttpServer::SetResponseDelay(int ms)
{
    QMutexLocker locker(&mutex);
    responseDelay = ms;
}

void LoopbackHttpServer::HoldResponses(const QString& path)
{
    QMutexLocker locker(&mutex);
    // The key alone marks the path as held, even while its list is empty. Dropping the path from
    // the other two sets lets the latest Hold call decide the mode.
    heldAnswers.insert(path, {});
    halfHeldPaths.remove(path);
    headHeldPaths.remove(path);
}

void LoopbackHttpServer::HoldSecondHalves(const QString& path)
{
    QMutexLocker locker(&mutex);
    heldAnswers.insert(path, {});
    halfHeldPaths.insert(path);
    headHeldPaths.remove(path);
}

void LoopbackHttpServer::HoldHeads(const QString& path)
{
    QMutexLocker locker(&mutex);
    heldAnswers.insert(path, {});
    halfHeldPaths.remove(path);
    headHeldPaths.insert(path);
}

// Taking the key out under the mutex ends the hold for later requests. The connections taken are
// then answered by a queued call, so this method may return before anything has been sent.
void LoopbackHttpServer::ReleaseHeld(const QString& path)
{
    QList<QPointer<HttpConnection>> held;
    {
        QMutexLocker locker(&mutex);
        held = heldAnswers.take(path);
        halfHeldPaths.remove(path);
        headHeldPaths.remove(path);
    }
    // The connections live on the server's thread, and only there may they be looked at.
    QMetaObject::invokeMethod(
        context.get(),
        [held] {
            for (const QPointer<HttpConnection>& connection : held) {
                // The QPointer is null if the connection was deleted while it waited.
                if (connection) {
                    connection->SendAnswer();
                }
            }
        },
        Qt::QueuedConnection);
}

// Adds the connection to the held list when the path is held for this method. A path holds either
// its HEADs or its GETs, never both, and a POST is not held.
LoopbackHttpServer::Hold LoopbackHttpServer::HoldAnswer(const QString& path, const QByteArray& method,
                                                        HttpConnection* connection)
{
    QMutexLocker locker(&mutex);
    const auto held = heldAnswers.find(path);
    const QByteArray heldMethod = headHeldPaths.contains(path) ? QByteArray("HEAD") : QByteArray("GET");
    if (held == heldAnswers.end() || method != heldMethod) {
        return Hold::None;
    }
    held->append(QPointer<HttpConnection>(connection));
    return halfHeldPaths.contains(path) ? Hold::SecondHalf : Hold::Whole;
}

int LoopbackHttpServer::ResponseDelay() const
{
    QMutexLocker locker(&mutex);
    return responseDelay;
}

QList<RecordedRequest> LoopbackHttpServer::Requests() const
{
    QMutexLocker locker(&mutex);
    return records;
}

QStringList LoopbackHttpServer::RangeHeaders(const QString& path) const
{
    QMutexLocker locker(&mutex);
    QStringList ranges;
    for (const RecordedRequest& request : records) {
        if (request.method == "GET" && request.path == path) {
            // A GET without a Range header adds an empty entry, so the list has one entry for each
            // GET of the path.
            ranges.append(QString::fromLatin1(request.headers.value("range")));
        }
    }
    return ranges;
}

int LoopbackHttpServer::CountRequests(const QByteArray& method, const QString& path) const
{
    QMutexLocker locker(&mutex);
    int count = 0;
    for (const RecordedRequest& request : records) {
        // An empty path counts the method over all paths.
        count += request.method == method && (path.isEmpty() || request.path == path) ? 1 : 0;
    }
    return count;
}

int LoopbackHttpServer::MaxConcurrentGets() const
{
    QMutexLocker locker(&mutex);
    return maxAllGets;
}

int LoopbackHttpServer::MaxConcurrentGets(const QString& path) const
{
    QMutexLocker locker(&mutex);
    return maxGetsPerPath.value(path);
}

int LoopbackHttpServer::MaxConcurrentPaths() const
{
    QMutexLocker locker(&mutex);
    return maxPaths;
}

// The counts of GETs in flight are kept, because GetEnded will still count down those that are
// running.
void LoopbackHttpServer::ClearRecords()
{
    QMutexLocker locker(&mutex);
    records.clear();
    maxGetsPerPath.clear();
    maxAllGets = 0;
    maxPaths = 0;
}

// Peaks are updated here because a count can rise only when a GET starts. Two GETs of "/a" and one
// of "/b" at once give 2 for "/a", 3 over all and 2 paths.
void LoopbackHttpServer::GetStarted(const QString& path)
{
    QMutexLocker locker(&mutex);
    const int forPath = ++getsInFlight[path];
    maxGetsPerPath[path] = std::max(maxGetsPerPath.value(path), forPath);
    maxAllGets = std::max(maxAllGets, ++allGetsInFlight);
    int paths = 0;
    for (const int count : std::as_const(getsInFlight)) {
        // GetEnded leaves entries of 0 behind, so the size of the hash would be too high.
        paths += count > 0 ? 1 : 0;
    }
    maxPaths = std::max(maxPaths, paths);
}

void LoopbackHttpServer::GetEnded(const QString& path)
{
    QMutexLocker locker(&mutex);
    --getsInFlight[path];
    --allGetsInFlight;
}

// Gives the fault that applies to this request and uses up one of its times. The caller must hold
// the mutex.
HttpFault LoopbackHttpServer::TakeFault(const QString& path, const QByteArray& method)
{
    auto it = faults.find(path);
    if (it == faults.end() || it->second == 0) {
        return HttpFault::None;
    }
    const HttpFault fault = it->first;
    const bool concernsHead = fault == HttpFault::NotFoundOnHead || fault == HttpFault::NoContentLength ||
                              fault == HttpFault::EndlessBody;
    const bool concernsGet = fault != HttpFault::NotFoundOnHead;
    // A request the fault does not concern leaves the count alone. With CloseEarly set for one
    // time, a HEAD passes untouched and the GET after it is still cut short.
    if ((method == "HEAD" && !concernsHead) || (method == "GET" && !concernsGet)) {
        return HttpFault::None;
    }
    // A negative count is never lowered, so such a fault lasts until it is replaced. A positive
    // one stops at 0, which the check above treats as no fault.
    if (it->second > 0) {
        --it->second;
    }
    return fault;
}

namespace {

using Header = QPair<QByteArray, QByteArray>;

// "bytes=FIRST-LAST" or "bytes=FIRST-"; false for anything else.
bool ParseRange(const QByteArray& header, qint64 size, qint64& first, qint64& last)
{
    static const QRegularExpression pattern(QStringLiteral("^bytes=(\\d+)-(\\d*)$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header.trimmed()));
    if (!match.hasMatch()) {
        return false;
    }
    first = match.captured(1).toLongLong();
    // An open or too large end is cut to the last byte: for 100 bytes, "bytes=90-" and
    // "bytes=90-200" both give 90 to 99.
    last = match.captured(2).isEmpty() ? size - 1 : std::min(match.captured(2).toLongLong(), size - 1);
    return true;
}

} // namespace

LoopbackHttpServer::Answer LoopbackHttpServer::Handle(const RecordedRequest& request)
{
    QMutexLocker locker(&mutex);
    records.append(request);
    Answer answer;
    // The kind is looked at before TakeFault is called, so that another kind of fault does not
    // lose one of its times here and a second one further down. Standing ahead of the POST and
    // file branches, this fault also reaches POSTs and paths without a file.
    if (faults.value(request.path).first == HttpFault::InternalError &&
        TakeFault(request.path, request.method) == HttpFault::InternalError) {
        answer.status = 500;
        answer.body = "server error";
        return answer;
    }
    if (request.method == "POST") {
        const auto fixed = postAnswers.constFind(request.path);
        if (fixed != postAnswers.constEnd()) {
            answer.headers.append(Header{"Content-Type", "application/json"});
            answer.body = fixed.value();
            return answer;
        }
        answer.headers.append(Header{"Content-Type", "application/octet-stream"});
        answer.body = request.body;
        return answer;
    }
    const auto file = files.constFind(request.path);
    // Returns before the next TakeFault, so requests for a path without a file do not use up its
    // fault.
    if (file == files.constEnd() || (request.method != "GET" && request.method != "HEAD")) {
        answer.status = 404;
        answer.body = "not found";
        return answer;
    }
    const QByteArray& content = file.value();
    const qint64 size = content.size();
    const HttpFault fault = TakeFault(request.path, request.method);
    const QByteArray range = request.headers.value("range");
    answer.headers.append(Header{"Accept-Ranges", "bytes"});

    if (fault == HttpFault::NotFoundOnHead) {
        answer.status = 404;
        answer.body = "not found";
        return answer;
    }
    if (fault == HttpFault::TooManyRequests) {
        answer.status = 429;
        answer.headers.append(Header{"Retry-After", "1"});
        answer.body = "too many requests";
        return answer;
    }
    if (fault == HttpFault::RedirectToHttp) {
        answer.status = 302;
        answer.reason = "Found";
        const QByteArray origin = redirectOrigin.isEmpty() ? "http://127.0.0.1:" + QByteArray::number(port)
                                                           : redirectOrigin.toLatin1();
        answer.headers.append(Header{"Location", origin + request.path.toLatin1()});
        answer.body = "moved";
        return answer;
    }
    if (fault == HttpFault::NoContentLength || fault == HttpFault::EndlessBody) {
        answer.sendLength = false;
        answer.closeAfter = true;
    }
    qint64 first = 0;
    qint64 last = size - 1;
    // Under these three faults the Range header is ignored, and the answer is a 200 with the whole
    // file.
    const bool ranged = !range.isEmpty() && fault != HttpFault::IgnoreRange &&
                        fault != HttpFault::NoContentLength && fault != HttpFault::EndlessBody;
    if (ranged) {
        if (!ParseRange(range, size, first, last) || first >= size ||
            fault == HttpFault::RangeNotSatisfiable) {
            answer.status = 416;
            answer.headers.append(Header{"Content-Range", "bytes */" + QByteArray::number(size)});
            answer.body = "range not satisfiable";
            return answer;
        }
        answer.status = 206;
        // Only the header is shifted. For bytes 10 to 19 of 100 it says "bytes 11-20/100", while
        // the body still holds 10 to 19.
        const qint64 shift = fault == HttpFault::WrongContentRange ? 1 : 0;
        answer.headers.append(Header{"Content-Range", "bytes " + QByteArray::number(first + shift) + "-" +
                                                          QByteArray::number(last + shift) + "/" +
                                                          QByteArray::number(size)});
    }
    // Both ends are inclusive, hence the + 1. An empty file without a range has last at -1, which
    // gives length 0.
    answer.body = content.mid(first, last - first + 1);
    if (request.method == "HEAD") {
        // The body stays in the answer although none of it is to be sent.
        answer.sendOnly = 0;
    } else if (fault == HttpFault::CloseEarly) {
        answer.sendOnly = answer.body.size() / 2;
        answer.closeAfter = true;
    } else if (fault == HttpFault::ResetMidBody) {
        answer.sendOnly = answer.body.size() / 2;
        answer.reset = true;
    } else if (fault == HttpFault::EndlessBody) {
        // An empty body cannot be repeated, so it is not marked endless.
        answer.endless = !answer.body.isEmpty();
    } else if (fault == HttpFault::Stall || (ranged && first >= stallFrom.value(request.path, size + 1))) {
        answer.sendOnly = answer.body.size() / 2;
        answer.stall = true;
    }
    return answer;
}

} // namespace BramoInstaller::TestSupport
