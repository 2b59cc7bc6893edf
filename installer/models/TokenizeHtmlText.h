#pragma once

#include "installer/models/TextToken.h"

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::InstallClient::UI {

/// The only markup the restricted link texts know, compared case-sensitively.
extern const QString htmlLinkStart;  // <a href="
extern const QString htmlLinkMiddle; // ">
extern const QString htmlLinkEnd;    // </a>

/// Splits a restricted-HTML text into words (at spaces only) and complete anchors, in text order. Anything
/// else that looks like markup, and an anchor that is not complete, ends up inside word tokens as plain
/// text, so a manifest's text can never smuggle markup into a rich-text view.
QList<std::shared_ptr<TextToken>> TokenizeHtmlText(const QString& text);

} // namespace BramoInstaller::InstallClient::UI
