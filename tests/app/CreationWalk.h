#pragma once

#include "app/UserDriver.h"
#include "layout/editor/PageEditor.h"
#include "navigation/StateManager.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace VEXO::Testing {

// The open project's creation steps walked by hand, as a user does: whatever the step on
// screen asks for is clicked (the first format card, the composition's confirm, the pre-cut of
// two panels a one-page explore project offers), step after step, until its page is open in
// the editor. `walked` gets each step met on the way.
class CreationWalk {
public:
    using FlowStep = Navigation::StateManager::ProjectCreationStep;

    static bool InEditor()
    {
        using Editor::Disposition::PageEditor;
        auto* editor = PageEditor::Instance();
        auto* machine = Navigation::StateManager::Instance();
        return editor && editor->CurrentState() == PageEditor::EditorState::PAGE && machine
               && machine->GetCurrentStep() == FlowStep::EDITION_PAGE;
    }

    static ::testing::AssertionResult ToEditor(UserDriver& driver, std::vector<FlowStep>& walked)
    {
        for (int guardSteps = 0; guardSteps < 20; ++guardSteps) {
            UserDriver::Frames(30);
            if (InEditor())
                return ::testing::AssertionSuccess();
            const FlowStep step = Navigation::StateManager::Instance()->GetCurrentStep();
            walked.push_back(step);
            const QString name = Navigation::StateManager::StepName(step);
            ::testing::AssertionResult done = ::testing::AssertionSuccess();
            switch (step) {
            case FlowStep::SHORT_FORMAT:
            case FlowStep::LONG_FORMAT:
            case FlowStep::ANY_FORMAT: {
                QWidget* page = driver.Find(QStringLiteral("FormatStep_") + name);
                if (!page)
                    return ::testing::AssertionFailure() << "no format screen at " << name.toStdString();
                QWidget* item = nullptr;
                for (QWidget* w : page->findChildren<QWidget*>())
                    if (w->objectName().startsWith(QLatin1String("FormatItem_")) && w->isVisible()) {
                        item = w;
                        break;
                    }
                if (!item)
                    return ::testing::AssertionFailure() << "no format card at " << name.toStdString();
                if (!(done = driver.ClickObject(item->objectName())))
                    return done;
                done = driver.ClickObject(QStringLiteral("FormatDialogChoose"));
                break;
            }
            case FlowStep::COMPOSING:
                UserDriver::WaitFor([&] {
                    return driver.Shows(QStringLiteral("CaseSizeConfirm")) || driver.Shows(QStringLiteral("OrientationConfirm"));
                });
                done = driver.ClickObject(driver.Shows(QStringLiteral("CaseSizeConfirm")) ? QStringLiteral("CaseSizeConfirm")
                                                                                        : QStringLiteral("OrientationConfirm"));
                break;
            case FlowStep::FREE_MODE_SETTINGS:
                done = driver.ClickObject(QStringLiteral("FreeModeConfirm"));
                break;
            case FlowStep::VALIDATION:
                done = driver.ClickObject(QStringLiteral("ValidationOpenEditor"));
                // A one-page explore project offers a pre-cut of its page.
                if (done && UserDriver::WaitFor([&] { return driver.Shows(QStringLiteral("PreCutConfirm")); }, 120)) {
                    if (!(done = driver.ClickObject(QStringLiteral("PreCutButton2"))))
                        return done;
                    done = driver.ClickObject(QStringLiteral("PreCutConfirm"));
                }
                break;
            default: // the steps whose screens come later: their placeholder and the footer's Next
                done = driver.ClickObject(QStringLiteral("FooterNext"));
                break;
            }
            if (!done)
                return done << " at " << name.toStdString();
        }
        return ::testing::AssertionFailure() << "the editor was not reached";
    }
};

} // namespace VEXO::Testing
