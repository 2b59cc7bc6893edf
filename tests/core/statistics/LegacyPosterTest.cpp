/*
 * Sends install statistics through mapper, poster and download manager to two local TLS servers,
 * one in the production role and one in the test role, and inspects what arrives. SetUp trusts a
 * test root and writes both server addresses as settings, so a test only has to call Send and then
 * Wait. Send gives a null reply when nothing goes out; a reply that is not null must be passed to
 * Wait, which deletes it. The remaining checks read the recorded requests and the shared log.
 */
#include "core/download/DownloadManager.h"
#include "core/json/JsonArray.h"
#include "core/json/JsonDocument.h"
#include "core/statistics/EventJson.h"
#include "core/statistics/StatSender.h"
#include "core/statistics/TolmMapAnonymous.h"
#include "core/statistics/TolmPoster.h"
#include "tests/core/statistics/StatisticsFixture.h"
#include "tests/support/EventWait.h"
#include "tests/support/TlsServerIdentity.h"

#include <QDir>

#include <memory>
#include <optional>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Stat;
using namespace BramoInstaller::TestSupport;
using BramoInstaller::Core::DownloadManager::IReplyRequest;
using BramoInstaller::Core::DownloadManager::NetResponse;

namespace {

// Compared with the whole recorded path, query included, so a different deviceId counts as a
// different endpoint.
const QString endpointPath = QStringLiteral(
    "/orchestrator/api/ulvenordata/RecordUlvenorData?deviceId=00000000-0000-0000-0000-000000000001");
// The EventKey expected as long as a test writes no event-key setting.
const QString builtInKey = QStringLiteral("Vb7pLm2XfK9tRw4cNe6hJa==");

// A run's fields with a product name that would break a body written by pasting texts together.
QMap<QString, QString> RunFields()
{
    // Success, silent, online and install are chosen together: they combine to 0x1111, the
    // install_status 4369 expected in the message.
    return {
        {QStringLiteral("ProductName"), QStringLiteral("Studio \"Pro\"\nEdition 2026 \\ Grüße")},
        {QStringLiteral("Platform"), QStringLiteral("Linux")},
        {QStringLiteral("PackageId"), QStringLiteral("studio.pro")},
        {QStringLiteral("InstallStatus"), QStringLiteral("success")},
        {QStringLiteral("UIMode"), QStringLiteral("silent")},
        {QStringLiteral("OnlineFlag"), QStringLiteral("online")},
        {QStringLiteral("InstallMode"), QStringLiteral("install")},
        {QStringLiteral("LicenseType"), QStringLiteral("trial")},
        {QStringLiteral("SupportCode"), QStringLiteral("S-1")},
        {QStringLiteral("ProductTag"), QStringLiteral("tag\t1")},
        {QStringLiteral("unrelated"), QStringLiteral("not sent")},
    };
}

// The base fixture supplies the log, the settings and the environment; this class adds the servers
// and the objects that do the sending.
class LegacyPosterTest : public StatisticsFixture
{
protected:
    void SetUp() override
    {
        // Must come first, because the lines below already use the machine folder that the base
        // prepares.
        StatisticsFixture::SetUp();
        authority =
            std::make_unique<TestCertificateAuthority>(QDir(machine.Root()).filePath(QStringLiteral("ca")));
        // A fatal failure in SetUp keeps the test body from running, so no test meets a half-built
        // fixture.
        ASSERT_TRUE(authority->IsValid()) << authority->GetError().toStdString();
        TrustTestRoot(*authority);
        // Both servers present the same identity, so a test tells them apart by their ports and
        // records and not by certificate.
        const LoopbackHttpServer::TlsIdentity identity = LoopbackTlsIdentity(*authority);
        production = std::make_unique<LoopbackHttpServer>(identity);
        testing = std::make_unique<LoopbackHttpServer>(identity);
        ASSERT_TRUE(production->IsListening());
        ASSERT_TRUE(testing->IsListening());
        // From here on the poster finds its two hosts in setting files; a test can still override
        // them through environment variables.
        WriteSetting(QStringLiteral("host"), HostOf(*production));
        WriteSetting(QStringLiteral("test-host"), HostOf(*testing));
        manager = std::make_unique<Manager>();
    }

    static QByteArray HostOf(const LoopbackHttpServer& server)
    {
        // The port is read from the running server, so this is valid only once the server listens.
        return QByteArrayLiteral("127.0.0.1:") + QByteArray::number(server.Port());
    }

    IReplyRequest* Send(ConsentStatus consent)
    {
        // The StatSender is a temporary that is gone when this statement ends, while the request
        // is still under way. The mapper, poster and manager it was given are fixture members and
        // live on.
        return StatSender(&mapper, &poster).Send(RunFields(), manager.get(), consent);
    }

    // Takes over the reply and deletes it, so the caller must not touch the pointer afterwards.
    // The reply must not be null. If no answer arrives in time, a failure is recorded and the
    // result is empty, which is why callers assert has_value().
    static std::optional<NetResponse> Wait(IReplyRequest* reply)
    {
        std::optional<NetResponse> response;
        // The lambda writes to a local variable by reference. That holds because the reply is
        // deleted before this function returns, and the connection ends with it.
        QObject::connect(reply, &IReplyRequest::finished, reply, [&](const NetResponse& r) { response = r; });
        EXPECT_TRUE(WaitUntil([&] { return response.has_value(); }));
        delete reply;
        return response;
    }

    // The value of each ContextData entry by its key.
    static QMap<QString, QString> ContextData(const QByteArray& body)
    {
        Json::JsonDocument document;
        EXPECT_EQ(document.ParseJsonString(QString::fromUtf8(body)), ReturnCode::Success)
            << body.toStdString();
        QMap<QString, QString> data;
        // A failed parse is only recorded above and does not stop the test, so this check keeps
        // the lookups below away from a document that is not an object.
        if (!document.IsObject()) {
            return data;
        }
        const Json::JsonArray context =
            document[QStringLiteral("Event")][QStringLiteral("ContextData")].GetJsonArray();
        for (const auto& piece : context) {
            // A repeated key keeps its last value, so the map cannot show that an entry occurred
            // twice.
            data.insert(piece[QStringLiteral("key")].GetString(), piece[QStringLiteral("value")].GetString());
        }
        return data;
    }

    using Manager = BramoInstaller::Core::DownloadManager::DownloadManager;
    // Members are destroyed in reverse order: the manager goes before the two servers it talks to,
    // and the servers before the authority. Keep this order when adding members.
    std::unique_ptr<TestCertificateAuthority> authority;
    std::unique_ptr<LoopbackHttpServer> production;
    std::unique_ptr<LoopbackHttpServer> testing;
    std::unique_ptr<Manager> manager;
    TolmMapAnonymous mapper;
    TolmPoster poster;
};

TEST_F(LegacyPosterTest, APostCarriesThePathHeadersAndAnEscapedBody)
{
    IReplyRequest* reply = Send(ConsentStatus::Yes);
    // Wait connects to the reply and deletes it, so a null reply has to end the test here.
    ASSERT_NE(reply, nullptr);
    ASSERT_TRUE(Wait(reply).has_value());

    ASSERT_EQ(production->Requests().size(), 1);
    const RecordedRequest request = production->Requests().first();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, endpointPath);
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/json"));
    EXPECT_EQ(request.headers.value("charset"), QByteArray("UTF-8"));

    Json::JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(QString::fromUtf8(request.body)), ReturnCode::Success);
    const Json::JsonValueBase event = document[QStringLiteral("Event")];
    EXPECT_EQ(event[QStringLiteral("EventId")].GetString(),
              QStringLiteral("0CC3E174-285E-4080-8F8F-99F3887FC336"));
    EXPECT_EQ(event[QStringLiteral("EventTime")].GetString(), QString());
    EXPECT_EQ(event[QStringLiteral("EventKey")].GetString(), builtInKey);
    EXPECT_EQ(event[QStringLiteral("DomainId")].GetString(),
              QStringLiteral("8542DA87-3F34-4C4C-9838-1AD051DACBD4"));
    EXPECT_EQ(event[QStringLiteral("SessionId")].GetString(),
              QStringLiteral("00000000-0000-0000-0000-000000000001"));

    const QMap<QString, QString> context = ContextData(request.body);
    // QMap returns its keys sorted, so the expected names must be listed in alphabetical order.
    EXPECT_EQ(context.keys(), (QStringList{"EventId", "EventKey", "Id", "Message", "ProductId"}));
    // Platform and product name are joined as "[Linux] " plus the name. Quotes, line break,
    // backslash and umlaut must come back unchanged after parsing.
    const QString label = QStringLiteral("[Linux] Studio \"Pro\"\nEdition 2026 \\ Grüße");
    EXPECT_EQ(context.value("EventId"), QStringLiteral("install-min"));
    EXPECT_EQ(context.value("EventKey"), builtInKey);
    EXPECT_EQ(context.value("Id"), QStringLiteral("studio.pro"));
    EXPECT_EQ(context.value("ProductId"), label);

    // The message is a JSON object of its own that survives the same characters.
    Json::JsonDocument message;
    // This text was escaped twice, once as JSON of its own and once as a string inside the body.
    // Parsing the body removed the outer layer and this parse removes the inner one; a missing
    // layer would fail here or change the label.
    ASSERT_EQ(message.ParseJsonString(context.value("Message")), ReturnCode::Success)
        << context.value("Message").toStdString();
    EXPECT_EQ(message[QStringLiteral("product_name")].GetString(), label);
    EXPECT_EQ(message[QStringLiteral("lic_type")].GetString(), QStringLiteral("trial"));
    EXPECT_EQ(message[QStringLiteral("support_code")].GetString(), QStringLiteral("S-1"));
    EXPECT_EQ(message[QStringLiteral("install_status")].GetString(), QStringLiteral("4369"));
    EXPECT_EQ(message[QStringLiteral("product_tag")].GetString(), QStringLiteral("tag\t1"));
}

TEST_F(LegacyPosterTest, TheLogShowsTheBodyWithoutTheKeyOrTheServiceAddress)
{
    // The trailing line break must not reach the request: the value expected in the body below
    // ends at the equals sign.
    WriteSetting(QStringLiteral("event-key"), "Zz9Yy8Xx7Ww6Vv5Uu4Tt3Ss=\n");
    IReplyRequest* reply = Send(ConsentStatus::Yes);
    ASSERT_NE(reply, nullptr);
    ASSERT_TRUE(Wait(reply).has_value());
    ASSERT_EQ(production->Requests().size(), 1);
    // Establishes first that the key really was sent. Otherwise its absence from the log would
    // prove nothing.
    EXPECT_EQ(ContextData(production->Requests().first().body).value("EventKey"),
              QStringLiteral("Zz9Yy8Xx7Ww6Vv5Uu4Tt3Ss="));

    const QStringList logged = log->Messages().filter(QStringLiteral("Statistics POST request: "));
    ASSERT_EQ(logged.size(), 1);
    // What follows the prefix has to be the complete body, because it is parsed as JSON below.
    const QByteArray loggedBody =
        logged.first().mid(QStringLiteral("Statistics POST request: ").size()).toUtf8();
    // The key occurs twice in a body, as a ContextData entry and as a member of Event. This line
    // covers the entry, the next one the member.
    EXPECT_EQ(ContextData(loggedBody).value("EventKey"), QString());
    EXPECT_TRUE(loggedBody.contains("\"EventKey\":\"\""));
    // Looks through the whole log and not just the request entry, since another line could also
    // give away the key or the host with its port.
    for (const QString& line : log->Lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("Zz9Yy8Xx7Ww6Vv5Uu4Tt3Ss="))) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromLatin1(HostOf(*production)))) << line.toStdString();
    }
}

TEST_F(LegacyPosterTest, OnlyTheTestSwitchOfExactlyOneSelectsTheTestEndpoint)
{
    struct Case
    {
        const char* value; // null: unset
        bool toTest;
    };
    // The comparison is exact, unlike that of BRAMO_STATISTICS_DISABLE, which also takes "TRUE".
    // An unset switch means production.
    for (const Case& c : {Case{"1", true}, Case{"true", false}, Case{"TRUE", false}, Case{"0", false},
                          Case{nullptr, false}}) {
        if (c.value != nullptr) {
            SetEnvironment("BRAMO_STATISTICS_TEST", c.value);
        } else {
            // The previous row left its value in the environment, so the unset case has to remove
            // it.
            machine.Environment().Unset("BRAMO_STATISTICS_TEST");
        }
        // Both records start empty in each round, so the counts below belong to this row alone.
        production->ClearRecords();
        testing->ClearRecords();
        IReplyRequest* reply = Send(ConsentStatus::Yes);
        ASSERT_NE(reply, nullptr);
        ASSERT_TRUE(Wait(reply).has_value());
        // Checking both servers shows that the post reached the right one and was not sent to the
        // other as well.
        EXPECT_EQ(testing->CountRequests("POST", endpointPath), c.toTest ? 1 : 0)
            << (c.value ? c.value : "unset");
        EXPECT_EQ(production->CountRequests("POST", endpointPath), c.toTest ? 0 : 1)
            << (c.value ? c.value : "unset");
    }
}

TEST_F(LegacyPosterTest, NothingIsSentWithoutConsentOrWhileDisabled)
{
    struct Case
    {
        ConsentStatus consent;
        const char* disable; // null: unset
        bool sent;
        const char* line;
    };
    // Consent must be an explicit Yes; Unknown is treated like No, with the same log line. The
    // switch stops sending for "1" and "TRUE" but not for "yes" or "0", and its line says "set to
    // 1" whichever spelling was used.
    const Case cases[] = {
        {ConsentStatus::No, nullptr, false,
         "Statistics is not sending: the user did not agree to send usage data"},
        {ConsentStatus::Unknown, nullptr, false,
         "Statistics is not sending: the user did not agree to send usage data"},
        {ConsentStatus::Yes, "1", false,
         "Statistics is not sending due to BRAMO_STATISTICS_DISABLE is set to 1"},
        {ConsentStatus::Yes, "TRUE", false,
         "Statistics is not sending due to BRAMO_STATISTICS_DISABLE is set to 1"},
        {ConsentStatus::Yes, "yes", true, nullptr},
        {ConsentStatus::Yes, "0", true, nullptr},
    };
    for (const Case& c : cases) {
        if (c.disable != nullptr) {
            SetEnvironment("BRAMO_STATISTICS_DISABLE", c.disable);
        } else {
            machine.Environment().Unset("BRAMO_STATISTICS_DISABLE");
        }
        production->ClearRecords();
        IReplyRequest* reply = Send(c.consent);
        EXPECT_EQ(reply != nullptr, c.sent)
            << static_cast<int>(c.consent) << " " << (c.disable ? c.disable : "");
        // Only rows that send have a reply to wait for. Waiting also ensures that the request is
        // on record before it is counted.
        if (reply != nullptr) {
            ASSERT_TRUE(Wait(reply).has_value());
        }
        EXPECT_EQ(production->Requests().size(), c.sent ? 1 : 0);
        if (c.line != nullptr) {
            EXPECT_TRUE(log->Messages().contains(QString::fromLatin1(c.line)));
        }
    }
    // The log runs through all six rows, and two of them send: "yes" and "0". A blocked row must
    // not log a request either.
    EXPECT_TRUE(log->Messages().filter(QStringLiteral("Statistics POST request")).size() == 2);
}

TEST_F(LegacyPosterTest, MissingPartsAndAnEmptyHostSendNothing)
{
    // One part is missing in each call, and each must end in a null reply and an error line
    // instead of a crash. The mapper and poster errors name the sender's own parts, the third the
    // manager handed on to the post.
    EXPECT_EQ(StatSender(nullptr, &poster).Send(RunFields(), manager.get(), ConsentStatus::Yes), nullptr);
    EXPECT_EQ(StatSender(&mapper, nullptr).Send(RunFields(), manager.get(), ConsentStatus::Yes), nullptr);
    EXPECT_EQ(StatSender(&mapper, &poster).Send(RunFields(), nullptr, ConsentStatus::Yes), nullptr);
    const QStringList lines = log->LeveledMessages();
    EXPECT_TRUE(lines.contains(QStringLiteral("ERROR : Mapper is not set")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ERROR : Poster is not set")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ERROR : Post::downloadManager is NULL")));

    // SetUp wrote a valid host setting, so a null reply shows that an empty variable overrides the
    // file and does not fall back to it.
    SetEnvironment("BRAMO_STATISTICS_HOST", "");
    EXPECT_EQ(Send(ConsentStatus::Yes), nullptr);
    EXPECT_TRUE(production->Requests().isEmpty());
}

TEST_F(LegacyPosterTest, TheRecordLeavesEventTimeOutOfTheContext)
{
    // The mapper does deliver EventTime, as a sixth key. It is BuildEventJson that places it in
    // Event and keeps it out of ContextData.
    QMap<QString, QString> record = mapper.Map(RunFields());
    EXPECT_EQ(record.keys(), (QStringList{"EventId", "EventKey", "EventTime", "Id", "Message", "ProductId"}));
    // A recognisable time makes it visible where the value ends up.
    record[QStringLiteral("EventTime")] = QStringLiteral("2026-12-27T07:00:00Z");

    Json::JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(BuildEventJson(record)), ReturnCode::Success);
    EXPECT_EQ(document[QStringLiteral("Event")][QStringLiteral("EventTime")].GetString(),
              QStringLiteral("2026-12-27T07:00:00Z"));
    EXPECT_FALSE(ContextData(BuildEventJson(record).toUtf8()).contains(QStringLiteral("EventTime")));
}

} // namespace
