// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Document.h"

// The document: it holds nothing. Opening a file reads nothing from it, saving writes an
// empty file; the simulation lives in the view.
class CTavon_1_1Doc : public CDocument
{
public:
    bool OnNewDocument() override;
    void Serialize(CArchive& archive) override;
};
