import QtQuick
import QtQuick.Controls
import "Constants"

// The page of a run that could not go on: what to do, where to find help, and the engine's errors.
ContentBase {
    id: page

    function firstItemInFocusChain() { return faqsLink }
    function lastItemInFocusChain() { return viewLogLink }

    function openLink(url) {
        mouseHelper.OverrideCursor(Qt.WaitCursor)
        const opened = installerData.OpenExternalUrl(url)
        mouseHelper.RestoreCursor()
        if (!opened)
            page.warningEncountered(Texts.cannotOpenUrl, url.toString(), true)
    }

    component FailLink: Text {
        id: link
        property url url
        font.family: Fonts.clear
        font.pointSize: Math.max(1, Sizes.font.m)
        font.underline: true
        color: Colors.installationFailLink
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.onPressAction: page.openLink(url)
        Keys.onReturnPressed: page.openLink(url)
        Keys.onEnterPressed: page.openLink(url)
        Keys.onSpacePressed: page.openLink(url)
        FocusIndicator {
            target: link
            border.color: Colors.white
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: page.openLink(link.url)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Colors.installationFailBackground

        Column {
            id: help
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: Sizes.midMargin
            width: parent.width * 0.35
            spacing: Sizes.minimumMargin

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: Texts.unableToCompleteInstallation
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.xl)
                color: Colors.white
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: Texts.closeAndRelaunchTheInstaller
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.m)
                color: Colors.white
            }
            Item {
                width: 1
                height: Sizes.minimumMargin
            }
            Text {
                text: Texts.forHelpSee
                font.family: Fonts.clear
                font.pointSize: Math.max(1, Sizes.font.m)
                font.bold: true
                color: Colors.white
            }
            FailLink {
                id: faqsLink
                objectName: "faqsLink"
                text: Texts.faqs
                url: installerData.FAQsLink
                KeyNavigation.tab: guideLink
            }
            FailLink {
                id: guideLink
                objectName: "guideLink"
                text: Texts.installationGuide
                url: installerData.InstallationGuideLink
                KeyNavigation.tab: forumLink
            }
            FailLink {
                id: forumLink
                objectName: "forumLink"
                text: Texts.developerForums
                url: installerData.GeneralDeveloperForumPage
                KeyNavigation.tab: viewLogLink
            }
        }

        Rectangle {
            id: errors
            anchors.left: help.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: viewLogLink.top
            anchors.margins: Sizes.midMargin
            anchors.bottomMargin: Sizes.minimumMargin
            color: Colors.white

            InstallerScrollview {
                anchors.fill: parent
                anchors.margins: Sizes.smallMargin

                Column {
                    width: errors.width - 2 * Sizes.smallMargin
                    spacing: Sizes.minimumMargin
                    Repeater {
                        model: installerData.GetUserErrors()
                        delegate: ArbitraryHtmlText {
                            required property string modelData
                            width: parent.width
                            html: modelData
                            font.family: Fonts.clear
                            font.pointSize: Math.max(1, Sizes.font.s)
                            color: Colors.text
                        }
                    }
                }
            }
        }

        FailLink {
            id: viewLogLink
            objectName: "viewLogLink"
            anchors.left: errors.left
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Sizes.midMargin
            text: Texts.viewLog
            url: installerData.GetLogLink(installerData.CurrentProduct)
        }
    }
}
