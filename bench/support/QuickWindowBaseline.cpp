// The reference of the first-window benchmark: the least a Qt Quick program does to show a window of the
// wizard's size with a line of text, from a QML text compiled when it starts.
#include <QByteArray>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "Window {\n"
                                      "    visible: true\n"
                                      "    width: 1280\n"
                                      "    height: 720\n"
                                      "    title: \"Baseline\"\n"
                                      "    Text { anchors.centerIn: parent; text: \"Baseline window\" }\n"
                                      "}\n"),
                    QUrl(QStringLiteral("qrc:/baseline.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    return QGuiApplication::exec();
}
