/*
 * Checks that a QmlLayer built over a DataPresenter passes on what the presenter knows and does.
 * The fixture stacks a fake installer, a presenter and a layer; tests push in at one end, by
 * emitting a presenter signal or filling the fake, and look at the other. The tests that need the
 * stack call MakeLayer first, as SetUp builds none of it. The last test runs a layer with no
 * presenter at all.
 */
#include "installer/frontend/QmlLayer.h"
#include "core/log/Log.h"
#include "installer/frontend/DataPresenter.h"
#include "tests/installer/frontend/FakeInstaller.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using namespace BramoInstaller::InstallClient::UI;

namespace {

// One pass can queue further events for the next, so several passes are made. None of them waits:
// a timer that is not yet due stays pending.
void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// Starting at methodOffset leaves out what the base classes declare, such as destroyed of QObject.
// The signatures carry the argument types, as in installProgressChanged(QString,double), so
// comparing two lists compares types as well as names.
QStringList OwnSignals(const QMetaObject& metaObject)
{
    QStringList signatures;
    for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i) {
        const QMetaMethod method = metaObject.method(i);
        if (method.methodType() == QMetaMethod::Signal) {
            signatures << QString::fromLatin1(method.methodSignature());
        }
    }
    return signatures;
}

class QmlLayerTest : public ::testing::Test
{
protected:
    TestSupport::LogCapture log;
    FakeInstaller installer;
    std::unique_ptr<DataPresenter> presenter;
    // The layer is given a plain pointer to the presenter, and the presenter one to the installer.
    // Members are destroyed in reverse order, so the declarations must stay in this order for each
    // user to go before what it points to.
    std::unique_ptr<QmlLayer> layer;

    // These errors are kept outside the fixture, so those of an earlier test would still be there.
    void SetUp() override { Core::Log::ClearUserInterfaceErrors(); }

    // The fake is filled before the presenter is built on it, and queued work is run before a test
    // looks at the result.
    void MakeLayer()
    {
        installer.activeProduct = true;
        installer.installMode = Core::InstallMode::Install;
        // Makes component0 and component1, both entered as top level, which gives the two rows
        // CardRowsAreHandedOnAsTheirComponents counts.
        for (int i = 0; i < 2; ++i) {
            const Index component{QStringLiteral("component%1").arg(i), Core::Version(QStringLiteral("1.0")),
                                  QString()};
            installer.components << component;
            installer.otherTopLevel.insert(component.ObjectId());
        }
        presenter = std::make_unique<DataPresenter>(&installer);
        layer = std::make_unique<QmlLayer>(presenter.get());
        Settle();
    }
};

} // namespace

TEST_F(QmlLayerTest, EverySignalOfTheFacadeRepeatsThePresenterSignalOfTheSameName)
{
    MakeLayer();
    const QStringList facade = OwnSignals(QmlLayer::staticMetaObject);
    const QStringList presenterSignals = OwnSignals(DataPresenter::staticMetaObject);
    // A signal added to or taken from the facade changes this number, which has to be adjusted
    // along with it.
    EXPECT_EQ(facade.size(), 50);
    for (const QString& signature : facade) {
        EXPECT_TRUE(presenterSignals.contains(signature)) << signature.toStdString();
    }
    // The presenter's own bookkeeping signals stay out of QML's sight.
    for (const char* hidden : {"eclipsePathProcessed()", "installProgressChanged(QString,double)",
                               "eclipsePathRejected()", "xcodePathRejected()"}) {
        EXPECT_FALSE(facade.contains(QLatin1String(hidden))) << hidden;
    }
    // A spy records from its construction on, so both are made before the signals are emitted. No
    // events are processed before the counts are read: the forwarding has to be direct, and a
    // signal connected twice would count 2.
    QSignalSpy completed(layer.get(), &QmlLayer::installActionCompleted);
    QSignalSpy download(layer.get(), &QmlLayer::downloadProgressChanged);
    Q_EMIT presenter->installActionCompleted(presenter->CurrentProduct(), Core::InstallMode::Remove,
                                             ExecutionStatus::Cancel);
    Q_EMIT presenter->downloadProgressChanged(QStringLiteral("1 MB"), QStringLiteral("2 MB"),
                                              QStringLiteral("1 MB/s"), 50.0);
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed.first().at(1).value<Core::InstallMode>(), Core::InstallMode::Remove);
    EXPECT_EQ(completed.first().at(2).value<ExecutionStatus>(), ExecutionStatus::Cancel);
    ASSERT_EQ(download.size(), 1);
    EXPECT_EQ(download.first().at(2).toString(), QStringLiteral("1 MB/s"));
}

TEST_F(QmlLayerTest, UserErrorsStartWithTheSupportTextAndSplitIntoLines)
{
    MakeLayer();
    // The window asks for the support text of a user at the window, not of a silent run.
    const QString support = installer.GetErrorSupportText(false);
    EXPECT_EQ(layer->GetUserErrors(), QStringList{support});
    // The first entry holds a line break and gives two lines, the other gives one; with the
    // support text in front that makes four.
    installer.userInterfaceErrors = {QStringLiteral("First.\nSecond."), QStringLiteral("Third.")};
    EXPECT_EQ(layer->GetUserErrors(), (QStringList{support, QStringLiteral("First."),
                                                   QStringLiteral("Second."), QStringLiteral("Third.")}));
}

TEST_F(QmlLayerTest, QmlBindingsFollowTheSignalsTheFacadeNames)
{
    MakeLayer();
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("installerData"), layer.get());
    QQmlComponent component(&engine);
    component.setData(
        QByteArrayLiteral(
            "import QtQml\n"
            "QtObject {\n"
            "    property int evaluations: 0\n"
            "    property bool zero: { evaluations++; return installerData.ZeroDownloadTotalSize }\n"
            "    property real scale: installerData.GetScaleFactor()\n"
            "    property bool recommended: installerData.IsRecommendedInstallation\n"
            "}\n"),
        QUrl(QStringLiteral("qrc:/binding-test.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    // Creation may evaluate the binding more than once, so only the difference after the signal is
    // compared.
    const int before = object->property("evaluations").toInt();
    Q_EMIT presenter->downloadSizeChanged();
    EXPECT_EQ(object->property("evaluations").toInt(), before + 1);
    EXPECT_DOUBLE_EQ(object->property("scale").toDouble(), 1.0);

    // Writing from QML reaches the presenter.
    layer->setProperty("IsRecommendedInstallation", true);
    EXPECT_TRUE(presenter->IsRecommendedInstallation());
    // The binding has followed too, so the write also raised the change signal of the property.
    EXPECT_TRUE(object->property("recommended").toBool());
}

TEST_F(QmlLayerTest, CardRowsAreHandedOnAsTheirComponents)
{
    MakeLayer();
    ComponentsLevelFilterModel* topLevel = layer->CurrentProductTopLevelComponents();
    ASSERT_EQ(topLevel->rowCount(), 2);
    auto* first = topLevel->index(0, 0).data(ComponentsModel::ComponentRole).value<ComponentUIModel*>();
    auto* second = topLevel->index(1, 0).data(ComponentsModel::ComponentRole).value<ComponentUIModel*>();
    // Row 0 is the card the entry belongs to; a row past the end is left out.
    layer->SelectComponentByData(second, {0, 7});
    EXPECT_TRUE(
        installer.calls.contains(QStringLiteral("SelectComponent(%1)").arg(second->GetIndex().ObjectId())));
    EXPECT_TRUE(installer.selectedComponents.contains(first->GetIndex().ObjectId()));
    EXPECT_FALSE(log.Contains(QStringLiteral("Cannot find parent for component")));
}

TEST_F(QmlLayerTest, WithoutAPresenterTheFacadeLogsAndAnswersEmpty)
{
    QmlLayer inert(nullptr);
    EXPECT_TRUE(log.LeveledMessages().contains(
        QStringLiteral("ERROR : Cannot initialize qml layer: data presenter is null")));
    EXPECT_TRUE(inert.GetUserErrors().isEmpty());
    EXPECT_EQ(inert.CurrentProduct(), nullptr);
    // Has no expectation of its own: it passes by returning although there is no presenter.
    inert.StartInstallation();
    // Nothing started an update, so the window is not to close for one.
    EXPECT_FALSE(inert.RestartWithUpdate());
}
