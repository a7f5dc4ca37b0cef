// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tavon_1_1Doc.h"

#include "framework/Archive.h"

bool CTavon_1_1Doc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

void CTavon_1_1Doc::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // nothing to store
    } else {
        // nothing to load
    }
}
