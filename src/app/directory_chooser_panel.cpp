#include "app/directory_chooser_panel.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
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
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());
    m_tree->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    m_tree->setRootIndex(m_model->index(QDir::rootPath()));

    QFont bold = m_label->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_label->setFont(bold);
    m_path->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_ok, m_new, m_cancel}) {
        button->setMinimumWidth(90);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_path);
    layout->addLayout(buttons);

    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        const QString dir = m_model->filePath(index);
        m_path->setText(QDir::toNativeSeparators(dir));
        emit directoryChanged(dir);
    });
    connect(m_ok, &QPushButton::clicked, this, &DirectoryChooserPanel::okClicked);
    connect(m_new, &QPushButton::clicked, this, &DirectoryChooserPanel::newClicked);
    connect(m_cancel, &QPushButton::clicked, this, &DirectoryChooserPanel::cancelClicked);
    connect(m_tree, &QTreeView::doubleClicked, this, [this] {
        if (m_ok->isVisible())
            emit okClicked();
    });
}

void DirectoryChooserPanel::showFor(bool forNew, const QString& dir)
{
    m_label->setText(forNew ? QStringLiteral("Create new directory for competition.")
                            : QStringLiteral("Select directory with competition"));
    m_ok->setVisible(!forNew);
    m_new->setVisible(forNew);
    show();
    raise();
    select(dir);
    (forNew ? m_new : m_ok)->setFocus();
}

void DirectoryChooserPanel::select(const QString& dir)
{
    const QModelIndex index = m_model->index(QDir::cleanPath(dir));
    m_tree->collapseAll();
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    m_tree->expand(index);
    m_path->setText(QDir::toNativeSeparators(dir));
}

QString DirectoryChooserPanel::selectedDirectory() const
{
    return m_model->filePath(m_tree->currentIndex());
}

void DirectoryChooserPanel::refresh()
{
    select(selectedDirectory());
}

} // namespace rd
