#pragma once
// Controller of the mine screen: the choice of its sub-tab. It lives as long as the
// application, so the chosen sub-tab survives a visit to another page.

#include "kit/logic.h"
#include "pages/mine/mine_state.h"

class MineLogic : public kit::Logic
{
    Q_OBJECT
public:
    // Update id of the sub-tab switch and page view.
    static inline const QString kListId = QStringLiteral("mine_list");

    explicit MineLogic(QObject *parent = nullptr);

    MineState &state() { return m_state; }

    // Shows sub-tab `index` (0 to 2) at once; other values are ignored.
    void changeListType(int index);

private:
    MineState m_state;
};
