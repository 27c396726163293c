#pragma once

#include "core/Event.h"
#include "navigation/profiles/UserSelector.h"

#include <QWidget>

class QPushButton;

#include <memory>

namespace VEXO::Navigation {

class UserCreator;
class UserDisplay;
class UserEditor;

// The whole-canvas profile screens: the first-creation and new-profile form, the profile list
// and the edit form, each shown at its own steps of the selector this screen owns. The screen
// covers the application at every step but Out.
class ProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProfileScreen(QWidget* parent = nullptr);
    ~ProfileScreen() override;

    UserSelector& Selector() { return *selector_; }
    UserDisplay* List() const { return list_; }
    UserCreator* Creator() const { return creator_; }
    UserEditor* Editor() const { return editor_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshLanguages();

    // Destroyed after the panels, which may ask it for the step while they go.
    std::unique_ptr<UserSelector> selector_;
    UserDisplay* list_;
    UserCreator* creator_;
    UserEditor* editor_;
    QWidget* languages_;
    QPushButton* english_ = nullptr;
    QPushButton* french_ = nullptr;
    Subscription languageChanged_;
};

} // namespace VEXO::Navigation
