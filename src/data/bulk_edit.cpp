/*
 * Only the outermost bulk edit acts: it saves pending changes, keeps the settings and registers
 * itself; tables are snapshot through remember() on their first change; commit() saves, and a
 * destructor without commit restores the snapshots and settings.
 */
#include "data/bulk_edit.h"

#include "data/competition_store.h"

namespace rd {

BulkEdit::BulkEdit(Competition& competition, UserDialogs& dialogs)
    : m_competition(competition), m_dialogs(dialogs), m_outermost(competition.m_bulk == nullptr)
{
    // A nested edit finds m_bulk already set, so its commit and destructor do nothing.
    if (!m_outermost)
        return;
    saveChanges(m_competition, m_dialogs);
    m_settingsBefore = m_competition.settings;
    m_competition.m_bulk = this;
}

BulkEdit::~BulkEdit()
{
    if (m_outermost && !m_ended)
        rollBack();
}

void BulkEdit::remember(TableBase& table)
{
    // Only the first change of a table is kept; a later snapshot would hold rows already changed.
    if (m_before.count(table.id()))
        return;
    m_before.emplace(table.id(), Before{table.clone(), table.revision()});
}

bool BulkEdit::commit()
{
    if (!m_outermost || m_ended)
        return true;
    m_ended = true;
    m_competition.m_bulk = nullptr;
    m_competition.PocetZav();
    return saveChanges(m_competition, m_dialogs);
}

void BulkEdit::rollBack()
{
    m_ended = true;
    m_competition.m_bulk = nullptr;
    for (auto& [id, before] : m_before) {
        TableBase& table = m_competition.table(id);
        table.swapRows(*before.rows);
        table.m_revision = before.revision;
        m_competition.notify({id, -1, true});
    }
    m_competition.settings = m_settingsBefore;
    m_competition.PocetZav();
}

} // namespace rd
