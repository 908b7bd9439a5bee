// Linked as the program is: every item of the menu does something.
#include "app/main_window.h"
#include "app/window_commands.h"
#include "shell/command_handlers.h"
#include "shell/menu_commands.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Walks the menu tree depth first, skips separators and descends into submenus, so only entries
// that carry a command reach leaves, in menu order and as pointers into the tree that menuTree
// returned.
void collectLeaves(const std::vector<MenuEntry>& entries, std::vector<const MenuEntry*>& leaves)
{
    for (const MenuEntry& entry : entries) {
        if (entry.separator)
            continue;
        if (entry.isMenu())
            collectLeaves(entry.children, leaves);
        else
            leaves.push_back(&entry);
    }
}

} // namespace

TEST(MenuHandlers, EveryMenuItemHasAHandler)
{
    registerWindowCommands();
    std::vector<const MenuEntry*> leaves;
    collectLeaves(menuTree(), leaves);
    // The lower bound keeps the check meaningful: an empty or shrunken tree would let the loop
    // below pass without testing anything.
    ASSERT_GT(leaves.size(), 30u);
    // A leaf passes if MainWindow runs its command itself or commandHandler finds a handler for
    // it; the caption names any item that has neither.
    for (const MenuEntry* entry : leaves)
        EXPECT_TRUE(MainWindow::runsItself(entry->command) || commandHandler(entry->command))
            << entry->caption.toStdString();
}
