/*
 * Read-only lookups over a filled Document. Each walks the items in stored order and collects
 * texts, or item pointers, by object name, so repeated names come back in placement order. The
 * pointers from itemsOf stay valid only until that page's items vector changes.
 */
#include "reports/document.h"

namespace rd::reports {

QStringList DocPage::texts() const
{
    QStringList out;
    for (const auto& i : items)
        if (i.kind == ObjectKind::Text)
            out << i.text;
    return out;
}

QStringList DocPage::textsOf(const QString& name) const
{
    QStringList out;
    for (const auto& i : items)
        if (i.kind == ObjectKind::Text && i.name == name)
            out << i.text;
    return out;
}

std::vector<const DocItem*> DocPage::itemsOf(const QString& name) const
{
    std::vector<const DocItem*> out;
    for (const auto& i : items)
        if (i.name == name)
            out.push_back(&i);
    return out;
}

QStringList Document::textsOf(const QString& name) const
{
    QStringList out;
    for (const auto& p : pages)
        out << p.textsOf(name);
    return out;
}

} // namespace rd::reports
