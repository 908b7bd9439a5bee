/*
 * Lets the user browse mounted volumes and directories and pick one GPX file, kept in a one-item
 * list whose item carries the full path. The constructor builds and wires the widgets: drive and
 * directory activations go through showDirectory, which refills both lists, while selecting or
 * adding a file goes through choose. showEvent places the window once from the shared
 * WindowGeometry and makes the last file current, which makes it the choice; changeEvent and done
 * write the geometry back. Calculation copies the chosen path into m_choice before accepting, and
 * done resets it on any other result.
 */
#include "windows/evaluation/gpx_download_window.h"

#include "evaluation/logger_files.h"
#include "windows/common/window_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace rd {

GpxDownloadWindow::GpxDownloadWindow(const QString& directory, WindowGeometry& geometry, QWidget* parent)
    : QDialog(parent), m_geometry(geometry)
{
    setObjectName(QStringLiteral("frmNactiGPX"));
    setWindowTitle(QStringLiteral("GPX download"));

    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("DriveComboBox"));
    // Only volumes that are valid and ready are listed; their root paths are what showDirectory
    // matches the current directory against.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            m_drives->addItem(volume.rootPath());
    m_path = new QLabel(this);
    m_path->setWordWrap(true);
    m_directories = new QListWidget(this);
    m_directories->setObjectName(QStringLiteral("DirectoryListBox"));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("FileListBox"));
    m_chosen = new QListWidget(this);
    m_chosen->setObjectName(QStringLiteral("ListBoxGPX"));
    m_chosen->setFocusPolicy(Qt::NoFocus);

    auto* add = new QPushButton(QStringLiteral(">"), this);
    add->setObjectName(QStringLiteral("btnVseTam"));
    auto* clear = new QPushButton(QStringLiteral("<"), this);
    clear->setObjectName(QStringLiteral("btnVseZpet"));
    // Both arrows are bold, and with autoDefault off neither becomes the dialog's default button
    // when it gets focus, so Enter does not press them.
    for (QPushButton* b : {add, clear}) {
        QFont bold = b->font();
        bold.setBold(true);
        b->setFont(bold);
        b->setAutoDefault(false);
    }
    m_calculate = new QPushButton(QStringLiteral("Calculati&on"), this);
    m_calculate->setObjectName(QStringLiteral("btnVypocti"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnKonec"));

    auto* lists = new QGridLayout;
    auto* driveLabel = new QLabel(QStringLiteral("&Drive:"), this);
    driveLabel->setBuddy(m_drives);
    lists->addWidget(driveLabel, 0, 0);
    lists->addWidget(m_drives, 1, 0);
    lists->addWidget(m_path, 2, 0);
    lists->addWidget(m_directories, 3, 0);
    auto* filesLabel = new QLabel(QStringLiteral("GPX &files:"), this);
    filesLabel->setBuddy(m_files);
    lists->addWidget(filesLabel, 0, 1);
    lists->addWidget(m_files, 1, 1, 3, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(add);
    moves->addWidget(clear);
    moves->addStretch();
    lists->addLayout(moves, 1, 2, 3, 1);
    lists->addWidget(new QLabel(QStringLiteral("Chosen file:"), this), 0, 3);
    m_chosenFolder = new QLabel(this);
    m_chosenFolder->setWordWrap(true);
    m_chosenFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lists->addWidget(m_chosenFolder, 1, 3);
    lists->addWidget(m_chosen, 2, 3, 2, 1);
    // The columns share the width by their stretch, whatever their contents.
    for (QWidget* w : std::initializer_list<QWidget*>{m_drives, m_path, m_directories, m_files, m_chosen})
        w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    // Columns 0, 1 and 3 share spare width 2:3:4; the arrow column 2 has no stretch and keeps its
    // buttons' width.
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(1, 3);
    lists->setColumnStretch(3, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_calculate);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(m_drives, &QComboBox::textActivated, this, [this](const QString& root) {
        // A root that is no longer a directory is ignored, leaving the current directory shown.
        if (QFileInfo(root).isDir())
            showDirectory(root);
    });
    connect(m_directories, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { enterDirectory(item->text()); });
    // Selecting a file makes it the choice.
    connect(m_files, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // Empty text, as when the list has no current item, leaves the choice as it was.
        if (!name.isEmpty())
            choose(QDir(m_directory).filePath(name));
    });
    // The > button repeats the choice of the current file and does nothing when no file is
    // current.
    connect(add, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_files->currentItem())
            choose(QDir(m_directory).filePath(item->text()));
    });
    // The < button clears the choice: choose with an empty path empties both the list and the
    // folder label.
    connect(clear, &QPushButton::clicked, this, [this] { choose({}); });
    connect(m_calculate, &QPushButton::clicked, this, [this] {
        // The path comes from the item's UserRole data, since its text is only the file name; with
        // no item the choice is an empty string, which done keeps because accept passes Accepted.
        m_choice =
            m_chosen->count() > 0 ? m_chosen->item(m_chosen->count() - 1)->data(Qt::UserRole).toString() : QString();
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    new EnterAsTab(this);
    // Filling the lists last means every widget that showDirectory touches already exists.
    showDirectory(directory);
}

void GpxDownloadWindow::showDirectory(const QString& directory)
{
    // Stored absolute so that a relative start and the volume roots compare alike.
    m_directory = QDir(directory).absolutePath();
    m_path->setText(QDir::toNativeSeparators(m_directory));
    // The volume that holds the directory: the longest root it starts with.
    int drive = -1;
    // With roots "/" and "/home" mounted, "/home/u/gpx" starts with both and the longer "/home"
    // wins.
    for (int i = 0; i < m_drives->count(); ++i)
        if (m_directory.startsWith(m_drives->itemText(i))
            && (drive < 0 || m_drives->itemText(i).size() > m_drives->itemText(drive).size()))
            drive = i;
    // With no matching root the index is -1 and the combo shows no drive.
    m_drives->setCurrentIndex(drive);
    m_directories->clear();
    // ".." is offered everywhere but a root; enterDirectory resolves it to the parent through
    // cleanPath.
    if (!QDir(m_directory).isRoot())
        m_directories->addItem(QStringLiteral(".."));
    // Subdirectories sorted by name, without "." and "..".
    m_directories->addItems(QDir(m_directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    // Signals are blocked while the files are refilled, so clearing and adding do not fire
    // currentTextChanged and a choice made in another directory survives navigation.
    QSignalBlocker quiet(m_files);
    m_files->clear();
    // Only file names are listed; choose rebuilds the full path from m_directory.
    for (const QString& path : gpxRecordsIn(m_directory))
        m_files->addItem(QFileInfo(path).fileName());
}

void GpxDownloadWindow::enterDirectory(const QString& name)
{
    // cleanPath folds "..": in /data/gpx, ".." gives /data.
    const QString target = QDir::cleanPath(QDir(m_directory).filePath(name));
    // A name that no longer names a directory is ignored.
    if (QFileInfo(target).isDir())
        showDirectory(target);
}

void GpxDownloadWindow::choose(const QString& file)
{
    // The list holds one file at most.
    m_chosen->clear();
    m_chosenFolder->clear();
    // An empty path leaves both cleared; this is how < empties the choice.
    if (file.isEmpty())
        return;
    // The name shows whole; the folder stands once above it.
    const QFileInfo info(file);
    auto* item = new QListWidgetItem(info.fileName(), m_chosen);
    // The full path in UserRole is what Calculation reads; the tooltip shows it with native
    // separators.
    item->setData(Qt::UserRole, file);
    item->setToolTip(QDir::toNativeSeparators(file));
    m_chosenFolder->setText(QDir::toNativeSeparators(info.absolutePath()));
}

void GpxDownloadWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placement and preselection happen only on the first show; later shows keep the window where
    // it was.
    if (m_placed)
        return;
    m_placed = true;
    // A stored size of zero or less falls back to 679 by 479.
    const int width = m_geometry.width > 0 ? m_geometry.width : 679;
    const int height = m_geometry.height > 0 ? m_geometry.height : 479;
    // A stored corner other than (0, 0) is applied with the stored or default size; at (0, 0) the
    // window is centred on its screen instead.
    if (m_geometry.left != 0 || m_geometry.top != 0) {
        applyGeometry(this, m_geometry.left, m_geometry.top, height, width);
    } else {
        resize(width, height);
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    // Making the last file current fires currentTextChanged, so it becomes the choice before the
    // user acts.
    if (m_files->count() > 0)
        m_files->setCurrentRow(m_files->count() - 1);
    m_files->setFocus();
}

void GpxDownloadWindow::changeEvent(QEvent* event)
{
    // Geometry is saved each time the visible window loses activation, not only when it closes.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        storeGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height, &m_geometry.width);
    QDialog::changeEvent(event);
}

void GpxDownloadWindow::done(int result)
{
    // Saved before QDialog::done hides the window, while it still has its final place and size.
    if (isVisible())
        storeGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height, &m_geometry.width);
    // Close, Escape or any other reject leaves m_choice as nullopt, distinct from an accepted
    // empty path.
    if (result != QDialog::Accepted)
        m_choice.reset();
    QDialog::done(result);
}

} // namespace rd
