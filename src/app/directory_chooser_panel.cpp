/*
 * Runs the in-window folder chooser over a QFileSystemModel that lists only directories in a
 * single column. select() records a target folder and makes it current. The model fills in rows
 * asynchronously, so each model change calls keepTargetInSight, which re-selects and centres the
 * target once per burst through a zero-delay timer. A click, wheel turn or key on the list, a
 * selection change the panel didn't make itself, or hiding the panel clears the target, so the
 * user's own moves are not undone. Enter, double-click or activation goes through folderChosen.
 */
#include "app/directory_chooser_panel.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace rd {

DirectoryChooserPanel::DirectoryChooserPanel(QWidget* parent)
    : QFrame(parent), m_label(new QLabel(this)), m_path(new QLabel(this)), m_tree(new QTreeView(this)),
      m_model(new QFileSystemModel(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_new(new QPushButton(QStringLiteral("New"), this)), m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("PanelOldNewComp"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // Only directories, without "." and "..". setRootPath starts the model loading from the
    // filesystem root.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());
    m_tree->setModel(m_model);
    // Column 0 holds the folder names; the rest are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    m_tree->setRootIndex(m_model->index(QDir::rootPath()));
    // Keys arrive at the tree, while mouse presses and wheel turns arrive at its viewport and
    // scroll bar, so all three are watched.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    m_tree->verticalScrollBar()->installEventFilter(this);

    QFont bold = m_label->font();
    bold.setBold(true);
    // The title is bold and 15% larger than the default font.
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_label->setFont(bold);
    m_path->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_ok, m_new, m_cancel}) {
        button->setMinimumWidth(90);
        // Enter presses the focused button, as in a dialog.
        button->setAutoDefault(true);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_path);
    layout->addLayout(buttons);

    // Changes made by select() or the timer set m_selecting and so don't count as the user taking
    // over. Any other change stops following. Either way, the path label and directoryChanged
    // report the new folder.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (!m_selecting)
            stopFollowing();
        const QString dir = m_model->filePath(index);
        m_path->setText(QDir::toNativeSeparators(dir));
        emit directoryChanged(dir);
    });
    connect(m_model, &QFileSystemModel::rowsInserted, this, &DirectoryChooserPanel::keepTargetInSight);
    connect(m_model, &QFileSystemModel::layoutChanged, this, &DirectoryChooserPanel::keepTargetInSight);
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &DirectoryChooserPanel::keepTargetInSight);
    // A click chooses the folder: the button that acts on it takes the focus,
    // so Enter confirms.
    connect(m_tree, &QTreeView::clicked, this, [this] { confirmButton()->setFocus(Qt::OtherFocusReason); });
    connect(m_tree, &QTreeView::activated, this, &DirectoryChooserPanel::folderChosen);
    connect(m_ok, &QPushButton::clicked, this, &DirectoryChooserPanel::okClicked);
    connect(m_new, &QPushButton::clicked, this, &DirectoryChooserPanel::newClicked);
    connect(m_cancel, &QPushButton::clicked, this, &DirectoryChooserPanel::cancelClicked);
}

void DirectoryChooserPanel::showFor(bool forNew, const QString& dir)
{
    m_label->setText(forNew ? QStringLiteral("Create new directory for competition.")
                            : QStringLiteral("Select directory with competition"));
    // Exactly one of OK and New is shown. confirmButton and folderChosen decide the mode by which
    // one that is.
    m_ok->setVisible(!forNew);
    m_new->setVisible(forNew);
    show();
    raise();
    select(dir);
    confirmButton()->setFocus(Qt::OtherFocusReason);
}

QPushButton* DirectoryChooserPanel::confirmButton() const
{
    // isVisibleTo(this) tests the button's own visibility within the panel, so the answer holds
    // even while the panel is hidden.
    return m_ok->isVisibleTo(this) ? m_ok : m_new;
}

void DirectoryChooserPanel::select(const QString& dir)
{
    m_target = QDir::cleanPath(dir);
    // While the model is still loading, the index may not exist yet. keepTargetInSight picks the
    // folder up later from m_target.
    const QModelIndex index = m_model->index(m_target);
    m_selecting = true;
    // Collapsing first leaves only the new target's branch open.
    m_tree->collapseAll();
    m_tree->setCurrentIndex(index);
    m_selecting = false;
    m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    m_tree->expand(index);
    // The label shows the folder as requested, even before the model has a row for it.
    m_path->setText(QDir::toNativeSeparators(dir));
}

void DirectoryChooserPanel::keepTargetInSight()
{
    // Nothing to follow once the user has acted, and at most one timer is pending at a time.
    if (m_target.isEmpty() || m_scrollQueued)
        return;
    // Once for a burst of model changes, after the view has taken them in.
    m_scrollQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_scrollQueued = false;
        if (m_target.isEmpty())
            return;
        const QModelIndex index = m_model->index(m_target);
        // Not loaded yet: the next model change tries again.
        if (!index.isValid())
            return;
        // Re-selecting only when needed keeps currentChanged, and with it directoryChanged, from
        // firing on every model change.
        if (m_tree->currentIndex() != index) {
            m_selecting = true;
            m_tree->setCurrentIndex(index);
            m_selecting = false;
        }
        m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    });
}

void DirectoryChooserPanel::stopFollowing()
{
    m_target.clear();
}

void DirectoryChooserPanel::folderChosen()
{
    // In open mode the choice opens at once. In create mode it only moves the focus, so the user
    // still has to press New.
    if (m_ok->isVisibleTo(this))
        emit okClicked();
    else
        m_new->setFocus(Qt::OtherFocusReason);
}

bool DirectoryChooserPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // Presses on the tree widget itself don't count here; only those on its viewport and
        // scroll bar stop following.
        if (watched == m_tree->viewport() || watched == m_tree->verticalScrollBar())
            stopFollowing();
        break;
    case QEvent::KeyPress:
        if (watched == m_tree) {
            stopFollowing();
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The list's own Enter would travel on to the window and move the focus.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_tree->currentIndex().isValid()) {
                folderChosen();
                // Returning true consumes the key, so it goes no further.
                return true;
            }
        }
        break;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

void DirectoryChooserPanel::hideEvent(QHideEvent* event)
{
    // A hidden panel stops following, so a pending timer or a later model change doesn't move a
    // selection nobody can see.
    stopFollowing();
    QFrame::hideEvent(event);
}

QString DirectoryChooserPanel::selectedDirectory() const
{
    return m_model->filePath(m_tree->currentIndex());
}

void DirectoryChooserPanel::refresh()
{
    // Selects the current folder again, which collapses the tree, centres the folder and follows
    // it while the model reloads. The main window uses this after a failed New.
    select(selectedDirectory());
}

} // namespace rd
