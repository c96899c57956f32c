/*
 * Stores a valid sub-tab choice and then notifies whoever is bound to kListId.
 */
#include "pages/mine/mine_logic.h"

MineLogic::MineLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void MineLogic::changeListType(int index)
{
    if (index < 0 || index >= MineState::kTabCount)
        return;
    m_state.listSelectedType = index;
    update({ kListId });
}
