// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DialogTemplate.h"

#include <QDialog>

#include <functional>
#include <map>
#include <vector>

class CDataExchange;
class QAbstractButton;

// A modal dialog built from its template. Its data members are exchanged with the edit
// fields by DoDataExchange: loaded when the dialog opens, saved and validated on OK. OK is
// the default button and has the focus at first; Esc and the close box cancel without any
// validation.
class CDialog : public QDialog
{
    Q_OBJECT

public:
    // Without a parent the main window owns the dialog.
    CDialog(DialogTemplate dialogTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    // Shows the dialog and returns IDOK after a successful OK, IDCANCEL otherwise.
    int DoModal();
    // Creates the window, runs OnInitDialog and shows it without waiting; for tests.
    void Create();

    // Saves the fields into the members and validates them (true), or loads the fields from
    // the members (false). Returns false when a field failed.
    bool UpdateData(bool saveAndValidate = true);

    QWidget* GetDlgItem(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    bool IsDlgButtonChecked(int id) const;

    const DialogTemplate& Template() const { return m_template; }
    // Dialog units to pixels with the dialog font: x * average width / 4, y * height / 8.
    QRect MapDialogRect(int x, int y, int width, int height) const;

public slots:
    void accept() override;
    void reject() override;

protected:
    // Loads the fields from the members; true lets the framework focus the first tab stop.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    // Message map: a click on the button with this id.
    void OnClicked(int id, std::function<void()> handler);

private:
    // The controls of the template, then their focus and tab order.
    void CreateControls();
    QWidget* MakeControl(const DialogControl& control);
    void SetTabStops(const std::vector<QWidget*>& inTemplateOrder);
    void OnButtonClicked(int id);

    DialogTemplate m_template;
    bool m_bCreated = false;
    int m_nAverageCharWidth = 0;
    int m_nCharHeight = 0;
    std::map<int, QWidget*> m_items;
    std::map<int, std::function<void()>> m_clickHandlers;
};
