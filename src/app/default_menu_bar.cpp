/*
 * Gives DefaultMenuBar a proxy style that draws the default menu's title with a bold copy of the
 * bar's font and widens that title's item by the extra width bold text needs. The style finds the
 * default item by comparing the item's text with the default action's text. setDefaultMenu sends
 * the bar a style change, so item sizes are measured again whenever the mark moves.
 */
#include "app/default_menu_bar.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace rd {

namespace {

// Draws the default menu's title in bold, and makes room for it.
class DefaultMenuStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // Every element except the default menu-bar item goes through the base style unchanged.
        if (element != CE_MenuBarItem || !isDefault(option, widget))
            return QProxyStyle::drawControl(element, option, painter, widget);
        // save and restore keep the bold font from reaching whatever the same painter draws next.
        painter->save();
        painter->setFont(boldFont(widget));
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuBarItem && isDefault(option, widget)) {
            const QString text = static_cast<const QStyleOptionMenuItem*>(option)->text;
            const int plain = widget->fontMetrics().size(Qt::TextShowMnemonic, text).width();
            const int bold = QFontMetrics(boldFont(widget)).size(Qt::TextShowMnemonic, text).width();
            // Example: a caption 80 px wide plain and 88 px bold gives an item 8 px wider.
            // std::max keeps a bold font that measures narrower from shrinking the item.
            result.rwidth() += std::max(0, bold - plain);
        }
        return result;
    }

private:
    static bool isDefault(const QStyleOption* option, const QWidget* widget)
    {
        const auto* bar = qobject_cast<const DefaultMenuBar*>(widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // False when no default is set, which includes a default action that was deleted, since
        // QPointer then reads null.
        return bar && item && bar->defaultMenu() && item->text == bar->defaultMenu()->text();
    }

    static QFont boldFont(const QWidget* widget)
    {
        QFont font = widget->font();
        font.setBold(true);
        return font;
    }
};

} // namespace

DefaultMenuBar::DefaultMenuBar(QWidget* parent) : QMenuBar(parent)
{
    auto* style = new DefaultMenuStyle;
    // QWidget::setStyle does not take ownership, so parenting the style to the bar deletes it with
    // the bar.
    style->setParent(this);
    setStyle(style);
}

void DefaultMenuBar::setDefaultMenu(QAction* menu)
{
    if (m_default == menu)
        return;
    m_default = menu;
    // The titles' widths change with the mark.
    QEvent changed(QEvent::StyleChange);
    // The StyleChange makes the bar measure its items again through sizeFromContents; update()
    // then repaints the titles.
    QApplication::sendEvent(this, &changed);
    update();
}

} // namespace rd
