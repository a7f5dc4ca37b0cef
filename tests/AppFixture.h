// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A running application without its event loop: the main window with its view, message
// boxes and file dialogs intercepted, and modal dialogs driven from timers.

#include "TempDirectory.h"

#include "app/MainFrm.h"
#include "app/Tavon_1_1.h"
#include "framework/Dialog.h"
#include "framework/FileDialogs.h"
#include "framework/MessageBox.h"
#include "view/Tavon_1_1View.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Runs an action on the next modal dialog as soon as it is shown.
class DialogDriver
{
public:
    void WhenDialogOpens(std::function<void(CDialog&)> action)
    {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(2);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this, action] {
            if (auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
                m_timer->stop();
                ++m_opened;
                action(*dialog);
            }
        });
        m_timer->start();
    }
    int Opened() const { return m_opened; }

private:
    std::unique_ptr<QTimer> m_timer;
    int m_opened = 0;
};

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMessageBoxInterceptor([this](const MessageBoxRequest& box) { boxes.push_back(box); });
        SetFileDialogAnswerer([this](const FileDialogRequest& request) {
            dialogs.push_back(request);
            return answer;
        });
        app = std::make_unique<CTavon_1_1App>();
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        view = dynamic_cast<CTavon_1_1View*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
    }

    void TearDown() override
    {
        app->ExitInstance();
        app.reset();
        SetMessageBoxInterceptor(nullptr);
        SetFileDialogAnswerer(nullptr);
    }

    CSimulation& Simulation() { return view->Simulation(); }
    CRunControl& Run() { return view->RunControl(); }
    RememberedValues& Remembered() { return view->Remembered(); }

    // Runs the command through the frame; the script acts on the modal dialog it opens.
    // Returns how many dialogs opened.
    int RunCommand(int command, const std::function<void(CDialog&)>& script)
    {
        DialogDriver driver;
        driver.WhenDialogOpens(script);
        EXPECT_TRUE(frame->ExecuteCommand(command));
        return driver.Opened();
    }

    std::unique_ptr<CTavon_1_1App> app;
    CMainFrame* frame = nullptr;
    CTavon_1_1View* view = nullptr;
    std::vector<MessageBoxRequest> boxes;
    std::vector<FileDialogRequest> dialogs;
    QString answer;  // what the next file dialog returns; empty: Cancel
    TempDirectory directory;
};
