#pragma once

#include "BoundaryDialog.h"

// "Bariera potencjalu": J, the barrier height V in energy units and the boundary code.
class CDialogbar : public CBoundaryDialog
{
    Q_OBJECT

public:
    explicit CDialogbar(QWidget* parent = nullptr);

    int m_nJ = 0;
    double m_dV = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
