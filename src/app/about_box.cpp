/*
 * Builds and shows a modal About dialog. It holds the program name in bold at twice the default
 * point size, a line of purpose, the settings layout version, a web address that opens in the
 * system browser, and a centred Close button. exec blocks until the dialog is closed.
 */
#include "app/about_box.h"

#include "data/settings.h"
#include "shell/session.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rd {

void showAboutBox(QWidget* parent)
{
    // The dialog lives on the stack, and every widget and layout is parented to it, so all of them
    // are destroyed when the function returns.
    QDialog box(parent);
    box.setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(&box);
    auto* name = new QLabel(kProgramName, &box);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    for (const QString& line : {QStringLiteral("SW for rally flying by rules FAI"),
                                QStringLiteral("Version ") + QString::fromLatin1(Settings::kLayoutVersion)}) {
        auto* label = new QLabel(line, &box);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    auto* web = new QLabel(QStringLiteral("<a href=\"https://%1\">%1</a>").arg(kMakerWeb), &box);
    web->setAlignment(Qt::AlignCenter);
    // Clicking the link opens it in the external browser rather than only emitting linkActivated.
    web->setOpenExternalLinks(true);
    layout->addWidget(web);
    auto* close = new QPushButton(QStringLiteral("&Close"), &box);
    close->setDefault(true);
    // Close accepts the dialog, which ends exec.
    QObject::connect(close, &QPushButton::clicked, &box, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addStretch();
    layout->addSpacing(8);
    layout->addLayout(buttons);
    box.setMinimumWidth(320);
    box.exec();
}

} // namespace rd
