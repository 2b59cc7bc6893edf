#include "core/platform/WindowsInstaller.h"
#include "core/utils/WindowsInstaller.h"
#include "core/utils/WindowsInstallerUiHandler.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>

using namespace BramoInstaller;
using Core::Utils::WindowsInstaller;
using Core::Utils::WindowsInstallerMessageHandler;
using Core::Utils::WindowsInstallerUiHandler;
using Handle = Platform::WindowsInstaller::Handle;

namespace {

using Messages = QList<QPair<int, QVector<QString>>>;

int Collect(void* user, int code, const QVector<QString>* fields)
{
    static_cast<Messages*>(user)->append({code, *fields});
    return 7; // an answer the installer gets back unchanged
}

struct MessageCase
{
    const char* name;
    quint32 type;
    QStringList fields; // field 0 first
    int code;           // -1: not forwarded
    QVector<QString> expected;
};

TEST(WindowsInstallerUiHandler, EachMessageKindBecomesItsCodeAndFields)
{
    const MessageCase cases[] = {
        {"fatal exit", 0x00000000, {"Fatal [1]", "x"}, 3, {"Fatal x"}},
        {"error with OK", 0x01000010, {"Error [1]. [2]", "1310", "disk"}, 4, {"Error 1310. disk"}},
        {"error with retry and cancel", 0x01000015, {"Error [1].", "1310"}, 5, {"Error 1310."}},
        {"error that asks", 0x01000010, {"Error [1].", "1303"}, 5, {"Error 1303."}},
        {"warning", 0x02000030, {"careful", "1"}, 6, {"careful", "1"}},
        {"warning with yes and no", 0x02000034, {"careful"}, 5, {"careful"}},
        {"user", 0x03000000, {"u", "1"}, 7, {"u", "1"}},
        {"info", 0x04000000, {"line"}, 8, {"line"}},
        {"files in use", 0x05000000, {"", "app", "1234"}, 9, {"", "app", "1234"}},
        {"resolve source", 0x06000000, {"src"}, -1, {}},
        {"out of disk space", 0x07000000, {"No room"}, 5, {"No room"}},
        {"action start",
         0x08000000,
         {"", "InstallFiles", "Copying", "File: [1]", "extra"},
         0,
         {"", "InstallFiles", "Copying", "File: [1]"}},
        {"action data", 0x09000000, {"", "a.txt", "/opt", "6", "x"}, 2, {"", "a.txt", "/opt", "6"}},
        {"progress", 0x0A000000, {"", "0", "100", "0", "0", "x"}, 1, {"", "0", "100", "0", "0"}},
        {"common data", 0x0B000000, {"", "0", "1033"}, -1, {}},
        {"restart-manager files in use", 0x19000000, {"", "app"}, 10, {"", "app"}},
        {"install start", 0x1A000000, {"", "Product", "{code}"}, 13, {"", "Product", "{code}"}},
        {"install end", 0x1B000000, {"", "Product", "{code}", "0"}, 14, {"", "Product", "{code}", "0"}},
    };
    for (const MessageCase& item : cases) {
        SCOPED_TRACE(item.name);
        const Handle record = Platform::WindowsInstaller::CreateRecord(item.fields.size() - 1);
        for (int field = 0; field < item.fields.size(); ++field) {
            Platform::WindowsInstaller::RecordSetString(record, field, item.fields[field].toStdU16String());
        }
        Messages messages;
        WindowsInstallerMessageHandler handler{&Collect, &messages};
        const int answer = WindowsInstallerUiHandler::Handle(&handler, item.type, record);
        if (item.code < 0) {
            EXPECT_EQ(answer, 0);
            EXPECT_TRUE(messages.isEmpty());
        } else {
            EXPECT_EQ(answer, 7);
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].first, item.code);
            EXPECT_EQ(messages[0].second, item.expected);
        }
        WindowsInstallerMessageHandler silent{nullptr, nullptr};
        EXPECT_EQ(WindowsInstallerUiHandler::Handle(&silent, item.type, record), 0);
        EXPECT_EQ(WindowsInstallerUiHandler::Handle(nullptr, item.type, record), 0);
        Platform::WindowsInstaller::CloseHandle(record);
        EXPECT_EQ(WindowsInstallerUiHandler::Handle(&handler, item.type, record), 0) << "a closed record";
    }
}

TEST(WindowsInstallerRunMessages, InstallAndRemoveReportTheirActionsFilesAndResult)
{
    TestSupport::TempSystemRoot root;
    TestSupport::LogCapture log;
    ASSERT_TRUE(QDir().mkpath(root.Path("packages")));
    TestSupport::MsiTestProduct product;
    product.productCode = "{7D4F5B62-1111-4A2B-9C3D-0123456789AB}";
    product.upgradeCode = "{7D4F5B62-2222-4B3A-8D9E-BA9876543210}";
    product.components = {{"{44444444-0000-4BBB-8CCC-000000000001}", "one.txt"},
                          {"{44444444-0000-4BBB-8CCC-000000000002}", "two.txt"}};
    const QString package = TestSupport::BuildMsi(root.Path("packages"), "messages.msi", product);
    ASSERT_FALSE(package.isEmpty());
    const QString installDir = root.Path("apps/messages");

    struct Run
    {
        const char* name;
        std::function<quint32(const WindowsInstallerMessageHandler*)> call;
        QString action;
    };
    const Run runs[] = {
        {"install",
         [&](const WindowsInstallerMessageHandler* handler) {
             return WindowsInstaller().Install(package, "INSTALLDIR=" + installDir, handler);
         },
         "InstallFiles"},
        {"remove",
         [&](const WindowsInstallerMessageHandler* handler) {
             return WindowsInstaller().Remove(product.productCode, QString(), handler);
         },
         "RemoveFiles"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        Messages messages;
        const WindowsInstallerMessageHandler handler{&Collect, &messages};
        EXPECT_EQ(run.call(&handler), 0u);
        QList<int> codes;
        QStringList dataFiles;
        for (const auto& [code, fields] : messages) {
            codes.append(code);
            if (code == WindowsInstallerUiHandler::ActionData) {
                dataFiles.append(fields.value(1));
            }
        }
        const int start = codes.indexOf(WindowsInstallerUiHandler::ActionStart);
        ASSERT_GE(start, 0);
        EXPECT_EQ(messages[start].second.value(1), run.action);
        EXPECT_EQ(codes.value(start + 1), WindowsInstallerUiHandler::Progress) << "the bar is reset first";
        std::sort(dataFiles.begin(), dataFiles.end());
        EXPECT_EQ(dataFiles, (QStringList{"one.txt", "two.txt"}));
        EXPECT_TRUE(codes.contains(WindowsInstallerUiHandler::Info));
        // Install start and end lie outside the engine's message filter.
        EXPECT_FALSE(codes.contains(WindowsInstallerUiHandler::InstallStart));
        EXPECT_FALSE(codes.contains(WindowsInstallerUiHandler::InstallEnd));
        EXPECT_EQ(codes.last(), WindowsInstaller::ResultMessage);
        EXPECT_EQ(messages.last().second, QVector<QString>{"0"});
    }

    // A handler without a callback still answers every message, and nothing reaches anybody.
    const WindowsInstallerMessageHandler silent{nullptr, nullptr};
    EXPECT_EQ(WindowsInstaller().Install(package, "INSTALLDIR=" + installDir, &silent), 0u);
    EXPECT_EQ(Platform::WindowsInstaller::PostMessage(0x04000000, {"after the run"}), 0)
        << "the previous external handler (none) is back after the run";
}

TEST(WindowsInstallerRunMessages, ConfigureWithoutAProductCodeLogsToMsiLogInTheCurrentFolder)
{
    TestSupport::TempSystemRoot root;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(root.Path("work")));
    ASSERT_TRUE(QDir::setCurrent(root.Path("work")));
    EXPECT_NE(WindowsInstaller().Configure(QString(), QString(), nullptr), 0u);
    EXPECT_TRUE(QFileInfo::exists(root.Path("work/msi.log")));
    QDir::setCurrent(previous);
}

} // namespace
