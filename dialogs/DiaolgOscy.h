#pragma once

#include "BoundaryDialog.h"

// "Oscylator harmoniczny": J, the spring constant K in energy units and the boundary code.
class CDiaolgOscy : public CBoundaryDialog
{
    Q_OBJECT

public:
    explicit CDiaolgOscy(QWidget* parent = nullptr);

    int m_nJ = 300;
    double m_dK = 10.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
