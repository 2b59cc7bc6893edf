/*
 * Lays out a row of three labels above a percentage bar and passes new texts and values straight
 * to them. The labels get their look from the style sheet through the dynamic properties TextType
 * and Bold, so changing the look at run time means setting a property and polishing the label
 * again.
 */
#include "bootstrapper/ui/window/ProgressWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace BramoInstaller::Bootstrapper::UI {

namespace {

QLabel* BodyLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setProperty("TextType", QStringLiteral("Body Text"));
    return label;
}

} // namespace

ProgressWidget::ProgressWidget(QWidget* parent)
    : QWidget(parent), titleLabel(BodyLabel(this)), valueLabel(BodyLabel(this)), totalLabel(BodyLabel(this)),
      bar(new QProgressBar(this))
{
    valueLabel->setProperty("Bold", true);
    bar->setRange(0, 100);
    bar->setTextVisible(false);

    auto* row = new QHBoxLayout;
    row->addWidget(titleLabel);
    // The stretch takes up the spare width, which keeps the title at the left edge and the value
    // and total at the right.
    row->addStretch();
    row->addWidget(valueLabel);
    row->addWidget(totalLabel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row);
    layout->addWidget(bar);
}

void ProgressWidget::SetTitle(const QString& text)
{
    titleLabel->setText(text);
}

void ProgressWidget::SetValueText(const QString& text, bool emphasised)
{
    valueLabel->setText(text);
    // Polishing is done just once, on the first emphasised value; later updates only change the
    // text. The heading look stays even when a later call passes false.
    if (emphasised && valueLabel->property("TextType").toString() != QStringLiteral("Heading 1")) {
        valueLabel->setProperty("TextType", QStringLiteral("Heading 1"));
        // A changed property selects another rule only after the style is applied again.
        valueLabel->style()->unpolish(valueLabel);
        valueLabel->style()->polish(valueLabel);
    }
}

void ProgressWidget::SetTotalText(const QString& text)
{
    totalLabel->setText(text);
}

void ProgressWidget::ReserveTotalWidth(const QString& widest)
{
    // The style sheet's font reaches the label when it is polished, which may not have happened
    // before the first show. Measured earlier, the width would be that of the default font.
    totalLabel->ensurePolished();
    totalLabel->setMinimumWidth(totalLabel->fontMetrics().horizontalAdvance(widest));
    totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ProgressWidget::SetValue(int percent)
{
    bar->setValue(percent);
}

} // namespace BramoInstaller::Bootstrapper::UI
