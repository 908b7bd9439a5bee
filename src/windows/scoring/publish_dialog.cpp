/*
 * Builds the publish dialog from an initial PublishChoice and reads the answer back as one. The
 * folder is shown with native separators and choice() turns it back to forward slashes, so a path
 * returns as given apart from trimming. Publish is enabled only while the folder field holds
 * non-blank text, and Browse goes through the replaceable chooseFolder function.
 */
#include "windows/scoring/publish_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rd {

PublishDialog::PublishDialog(const PublishChoice& initial, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Publish"));
    // The default chooser is the system folder dialog; browse() calls chooseFolder each time, so
    // replacing it after construction takes effect on the next Browse.
    chooseFolder = [](QWidget* owner, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, QStringLiteral("Folder to publish into"), start);
    };

    m_folder = new QLineEdit(QDir::toNativeSeparators(initial.folder), this);
    m_folder->setObjectName(QStringLiteral("folder"));
    // About 48 widths of 'x' in the dialog's font, so the field scales with the font.
    m_folder->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    m_browse = new QPushButton(QStringLiteral("Browse…"), this);
    m_browse->setObjectName(QStringLiteral("browse"));
    // Keeps Browse from becoming the default button when it takes focus, so Enter still goes to
    // Publish.
    m_browse->setAutoDefault(false);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);

    m_official = new QCheckBox(QStringLiteral("Official results (otherwise preliminary)"), this);
    m_official->setObjectName(QStringLiteral("official"));
    m_official->setChecked(initial.official);

    m_separator = new QComboBox(this);
    m_separator->setObjectName(QStringLiteral("separator"));
    m_separator->addItem(QStringLiteral("Comma (,)"), QChar(u','));
    m_separator->addItem(QStringLiteral("Semicolon (;)"), QChar(u';'));
    // Any separator other than ';' selects Comma, so an unexpected saved value falls back to ','.
    m_separator->setCurrentIndex(initial.csvSeparator == u';' ? 1 : 0);
    auto* separatorNote =
        new QLabel(QStringLiteral("Semicolon suits a spreadsheet set to a decimal comma. Kept for every CSV file "
                                  "the program saves."),
                   this);
    separatorNote->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Folder:"), folderRow);
    form->addRow(QString(), m_official);
    form->addRow(QStringLiteral("CSV &separator:"), m_separator);
    form->addRow(QString(), separatorNote);
    // The row is a layout, so its label is fetched to give the "&Folder:" mnemonic the edit as
    // buddy.
    qobject_cast<QLabel*>(form->labelForField(folderRow))->setBuddy(m_folder);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    publishButton()->setText(QStringLiteral("Publish"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, &PublishDialog::browse);
    const auto named = [this] { publishButton()->setEnabled(!m_folder->text().trimmed().isEmpty()); };
    connect(m_folder, &QLineEdit::textChanged, this, named);
    // Run once so the button matches the initial folder before any edit.
    named();
}

QPushButton* PublishDialog::publishButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

void PublishDialog::browse()
{
    const QString start = QDir::fromNativeSeparators(m_folder->text().trimmed());
    // The chooser starts at the nearest folder that exists: the suggested
    // one is often not made yet.
    QString probe = start;
    // Climbs parent paths until one is a directory: with C:/Comp/Publish not yet made, C:/Comp is
    // offered. When a path is its own parent nothing is left to climb and the loop stops; an empty
    // start stays empty.
    while (!probe.isEmpty() && !QFileInfo(probe).isDir()) {
        const QString up = QFileInfo(probe).path();
        if (up == probe)
            break;
        probe = up;
    }
    const QString chosen = chooseFolder(this, probe);
    // Cancelling the chooser leaves the field as it was.
    if (!chosen.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(chosen));
}

PublishChoice PublishDialog::choice() const
{
    PublishChoice choice;
    choice.folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    choice.official = m_official->isChecked();
    // Each item's data is the separator as a QChar, so this is ',' or ';'.
    choice.csvSeparator = m_separator->currentData().toChar();
    return choice;
}

} // namespace rd
