/*
 * A modal dialog for picking logger files across folders. A drive combo and a folder list move the
 * current directory dir_, and the file list shows the files in dir_ that match patterns_. Clicking
 * a file adds its full path to ListFile, where it stays when the folder changes. Each ListFile
 * entry keeps its absolute path in Qt::UserRole and shows a name relative to the chosen files'
 * common folder, which showChosen works out again after every change. Only the "Calculat&ion"
 * button sets calculation_ before accepting; chosenFiles() reads the stored paths back.
 */
#include "file_selection_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

namespace gateeval {

FileSelectionWindow::FileSelectionWindow(const QString& directory, QWidget* parent)
    : QDialog(parent), dir_(directory), patterns_{QStringLiteral("*.gac"), QStringLiteral("*.igc")}
{
    setWindowTitle(QStringLiteral("File selection"));
    resize(998, 581);

    drvList = new QComboBox(this);
    // Only valid and ready volumes are listed, so a drive with no medium does not appear.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            drvList->addItem(volume.rootPath());
    }
    dirList = new QListWidget(this);
    filList = new QListWidget(this);
    lblCriteria = new QLabel(QStringLiteral("Search &Criteria:"), this);
    txtSearchSpec = new QLineEdit(QStringLiteral("*.gac, igc"), this);
    lblCriteria->setBuddy(txtSearchSpec);
    ListFile = new QListWidget(this);
    lblChosenFolder = new QLabel(this);
    lblChosenFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = font();
    bold.setBold(true);
    cmdVseTam = new QPushButton(QStringLiteral(">>"), this);
    cmdVseTam->setFont(bold);
    cmdVseTam->setToolTip(QStringLiteral("vybere vše"));
    cmdVseZpet = new QPushButton(QStringLiteral("<<"), this);
    cmdVseZpet->setFont(bold);
    cmdVseZpet->setToolTip(QStringLiteral("Odstraní výběr"));
    cmdHodnot = new QPushButton(QStringLiteral("Calculat&ion"), this);
    cmdZpet = new QPushButton(QStringLiteral("Exit"), this);
    // With autoDefault off, none of these buttons becomes the dialog's default, so Enter in the
    // search box presses none of them.
    for (QPushButton* b : {cmdVseTam, cmdVseZpet, cmdHodnot, cmdZpet})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(drvList, 0, 0);
    grid->addWidget(dirList, 1, 0, 4, 1);
    grid->addWidget(lblCriteria, 0, 1);
    grid->addWidget(txtSearchSpec, 0, 2);
    grid->addWidget(filList, 1, 1, 4, 2);
    grid->addWidget(cmdVseTam, 1, 3);
    grid->addWidget(cmdVseZpet, 2, 3);
    grid->addWidget(lblChosenFolder, 0, 4);
    grid->addWidget(ListFile, 1, 4, 4, 1);
    grid->addWidget(cmdHodnot, 5, 3);
    grid->addWidget(cmdZpet, 5, 4);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(4, 4);

    // This runs before the connect below, so selecting the starting drive here does not call
    // setDirectory.
    const int drive = drvList->findText(QStorageInfo(dir_).rootPath());
    if (drive >= 0)
        drvList->setCurrentIndex(drive);
    connect(drvList, &QComboBox::currentTextChanged, this, [this](const QString& root) {
        const QDir target(root);
        // A drive that cannot be read leaves dir_ as it was, and the combo is put back to dir_'s
        // volume with signals blocked, so the reset does not run this handler again.
        if (target.exists() && target.isReadable()) {
            setDirectory(root);
        } else {
            QSignalBlocker block(drvList);
            drvList->setCurrentIndex(drvList->findText(QStorageInfo(dir_).rootPath()));
        }
    });
    connect(dirList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setDirectory(dir_.filePath(item->text())); });
    dirList->installEventFilter(this);
    connect(filList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { addFile(item->text()); });
    connect(cmdVseTam, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < filList->count(); ++i)
            addFile(filList->item(i)->text());
        ListFile->setFocus();
    });
    connect(cmdVseZpet, &QPushButton::clicked, this, [this] {
        ListFile->clear();
        showChosen();
        ListFile->setFocus();
    });
    connect(ListFile, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // takeItem only detaches the item from the list and leaves the caller owning it, hence the
        // delete.
        delete ListFile->takeItem(ListFile->row(item));
        showChosen();
        ListFile->setFocus();
    });
    connect(txtSearchSpec, &QLineEdit::textChanged, this, [this](const QString& text) {
        patterns_.clear();
        // The text is split on ';', each part is trimmed and empty parts are skipped, so "*.gac;
        // *.igc" gives two patterns.
        for (const QString& p : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns_ << p.trimmed();
        refreshFiles();
    });
    txtSearchSpec->installEventFilter(this);
    connect(cmdHodnot, &QPushButton::clicked, this, [this] {
        calculation_ = true;
        accept();
    });
    connect(cmdZpet, &QPushButton::clicked, this, &QDialog::reject);

    refreshDirectories();
}

QStringList FileSelectionWindow::chosenFiles() const
{
    QStringList files;
    for (int i = 0; i < ListFile->count(); ++i)
        files << ListFile->item(i)->data(Qt::UserRole).toString();
    return files;
}

void FileSelectionWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The file list is read again on every show, and its last row is made current.
    refreshFiles();
    if (filList->count() > 0)
        filList->setCurrentRow(filList->count() - 1);
}

bool FileSelectionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearchSpec && event->type() == QEvent::FocusIn) {
        txtSearchSpec->selectAll();
        // The click that brings the focus would then drop the selection and
        // place the cursor: that one click is taken here instead.
        clickSelects_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
    }
    if (watched == txtSearchSpec && event->type() == QEvent::MouseButtonPress && clickSelects_) {
        clickSelects_ = false;
        txtSearchSpec->selectAll();
        // Returning true swallows this press, so the selection made on focus-in stays.
        return true;
    }
    if (watched == txtSearchSpec && event->type() == QEvent::FocusOut)
        clickSelects_ = false;
    // Leaving the folder list while an entry is selected enters that folder, as activating it
    // does.
    if (watched == dirList && event->type() == QEvent::FocusOut && dirList->currentItem()
        && dirList->currentItem()->isSelected())
        setDirectory(dir_.filePath(dirList->currentItem()->text()));
    return QDialog::eventFilter(watched, event);
}

void FileSelectionWindow::setDirectory(const QString& path)
{
    const QDir target(QDir::cleanPath(path));
    // A missing or unreadable target leaves dir_ and both lists unchanged.
    if (!target.exists() || !target.isReadable())
        return;
    dir_ = target;
    refreshDirectories();
    refreshFiles();
}

void FileSelectionWindow::refreshDirectories()
{
    dirList->clear();
    // ".." is offered everywhere except at the root of a volume.
    if (!dir_.isRoot())
        dirList->addItem(QStringLiteral(".."));
    dirList->addItems(dir_.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void FileSelectionWindow::refreshFiles()
{
    filList->clear();
    // Only files are listed, not folders, filtered by patterns_ and sorted without regard to case.
    filList->addItems(dir_.entryList(patterns_, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void FileSelectionWindow::addFile(const QString& name)
{
    // No check is made for a path already in the list, so clicking a file twice lists it twice.
    auto* item = new QListWidgetItem(ListFile);
    // The full path is kept in UserRole, and showChosen sets the visible text from it.
    item->setData(Qt::UserRole, dir_.filePath(name));
    item->setToolTip(QDir::toNativeSeparators(dir_.filePath(name)));
    showChosen();
}

void FileSelectionWindow::showChosen()
{
    // The folder all chosen files lie in shows once above them; each file
    // shows its name (below that folder when files come from several).
    QStringList common;
    // The common folder is built component by component: "/data/a/x.gac" and "/data/b/y.gac" leave
    // ["", "data"].
    for (int i = 0; i < ListFile->count(); ++i) {
        const QStringList parts =
            QFileInfo(ListFile->item(i)->data(Qt::UserRole).toString()).absolutePath().split(QLatin1Char('/'));
        if (i == 0) {
            common = parts;
            continue;
        }
        int same = 0;
        while (same < common.size() && same < parts.size() && common[same] == parts[same])
            ++same;
        common = common.mid(0, same);
    }
    // The trailing "/" makes the join a folder path; an empty common part, as with no files,
    // leaves the folder label empty below.
    const QDir folder(common.isEmpty() ? QString() : common.join(QLatin1Char('/')) + QLatin1Char('/'));
    for (int i = 0; i < ListFile->count(); ++i) {
        QListWidgetItem* item = ListFile->item(i);
        // Each entry is shown relative to the common folder, so with "/data/" the path
        // "/data/a/x.gac" shows as "a/x.gac" in native separators.
        item->setText(QDir::toNativeSeparators(folder.relativeFilePath(item->data(Qt::UserRole).toString())));
    }
    const QString shown = QDir::toNativeSeparators(folder.absolutePath());
    lblChosenFolder->setText(common.isEmpty() ? QString() : shown);
    lblChosenFolder->setToolTip(lblChosenFolder->text());
}

} // namespace gateeval
